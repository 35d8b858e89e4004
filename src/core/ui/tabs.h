#pragma once

#include <vector>

#include "core/ps.h"
#include "core/ui/kit.h"

namespace pelka::ui {

/// A scene's tabs. Every widget given to it needs an animation with the states "Show" and "Hide".
class Tabs : public Object {
 public:
  struct Tab {
    Widget* bgAnimator = nullptr;     ///< The background, if the tab has its own.
    Widget* gmenuAnimator = nullptr;  ///< The menu.
    Button* button = nullptr;         ///< If given, it wears `Face::On` while its tab is the current one.
  };

  /// `index` is the field of `ps` that holds the current tab's number.
  explicit Tabs(int& index = ps.C_menuindex) : index_(index) {}

  std::vector<Tab> tabs;
  /// The sub-panels, which a switch closes. Entries may be null.
  std::vector<Widget*> submenuAnimator;

  /// For the scene's set-up: shows the current tab's background at once and its menu a moment later.
  void showCurrent();
  /// Switches to another tab, with its sound. False, and nothing happens, for the current tab.
  bool gmButton(int index);

 private:
  [[nodiscard]] const Tab& current() const;
  void markCurrent();

  int& index_;
};

}  // namespace pelka::ui
