#pragma once

#include "core/prelude.h"
#include "platform/ui/widget.h"

namespace pelka::ui {

/// A strip that hangs from the top of the screen, where no scene has a control, to say that progress is not
/// being kept. It lets every touch through and goes by itself, so play goes on as before.
class UnsavedNotice : public Widget {
 public:
  static constexpr float secondsShown = 10;

  UnsavedNotice();

  /// Has `owner` show the notice in its scene, once the first save of this run of the game has failed.
  static void showWhenDue(Object& owner);

 protected:
  void setUp() override;
};

}  // namespace pelka::ui
