#pragma once

#include <map>

#include "core/ui/kit.h"

namespace pelka::ui {

/// The settings buttons. From 2 on, button i switches entry 2i + 1 of `ps.C_config`.
enum class Setting { Music = 0, Effects = 1, VisualEffects = 2, Loop = 4 };

/// A column of settings, each a name and a button. A change is kept with the next save of the game.
class SettingsPanel : public Widget {
 public:
  static constexpr Vec2 rowSize{520, 84};

  /// Only the battle offers LOOP.
  explicit SettingsPanel(Vec2 centre, bool offersLoop = false);

  void refresh();
  void menuConfig(Setting setting);

 private:
  std::map<Setting, TextButton*> buttons_;
};

/// The settings in a dialog.
class SettingsOverlay : public Dialog {
 public:
  SettingsOverlay();

  void menuOpen(bool open);

 private:
  SettingsPanel& panel_;
};

}  // namespace pelka::ui
