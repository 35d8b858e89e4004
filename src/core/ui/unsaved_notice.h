#pragma once

#include <functional>
#include <string>

#include "core/prelude.h"
#include "platform/ui/widget.h"

namespace pelka::ui {

/// A strip that hangs from the top of the screen, where no scene has a control, to say that progress is not
/// being kept, or may not be for long. It lets every touch through and goes by itself, so play goes on as
/// before.
class UnsavedNotice : public Widget {
 public:
  static constexpr float secondsShown = 10;
  /// Where the notice that progress may not be kept for long is remembered as given, once for good.
  static constexpr const char* keepingToldKey = "qZ_keepingtold";

  /// `markup` of one line, or of two with a line break.
  explicit UnsavedNotice(std::string markup);

  /// Has `owner` show a notice in its scene: once the first save of this run of the game has failed; and once
  /// ever, when the store says that it may lose what it keeps. Either waits while `leaving()`, for the next
  /// scene, since a scene that is leaving would take it away unseen.
  static void showWhenDue(Object& owner, const std::function<bool()>& leaving);

 protected:
  void setUp() override;
};

}  // namespace pelka::ui
