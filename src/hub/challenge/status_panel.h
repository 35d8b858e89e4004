#pragma once

#include <array>

#include "core/ui/kit.h"

namespace pelka {

/// The tank's derived values, with a picture of its hit area. It starts hidden.
class StatusPanel : public Image {
 public:
  explicit StatusPanel(Place place);

  void refresh();

 private:
  void addTank();
  void addRows();

  std::array<Image*, 5> e_s_i_tankHp{};  ///< The digits of the hit points.
  Image* e_s_i_tankHitArea = nullptr;
  Text* e_s_t_statustext = nullptr;
};

}  // namespace pelka
