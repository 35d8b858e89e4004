#pragma once

#include <string_view>

namespace pelka {

/// A material at one quality.
struct Material {
  static constexpr int dust = 0;

  int id = 0;
  int quality = 0;

  [[nodiscard]] int held() const;
  [[nodiscard]] std::string_view name() const;
  /// The word that goes before the name.
  [[nodiscard]] std::string_view qualityLabel() const;
  friend bool operator==(Material, Material) = default;
};

}  // namespace pelka
