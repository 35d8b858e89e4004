#include "core/ui/unsaved_notice.h"

#include "core/ps.h"
#include "core/ui/kit.h"
#include "platform/scene.h"

namespace pelka::ui {
namespace {

// Long enough for the curtain of a new scene to rise.
constexpr float waitSeconds = 0.8f;

}  // namespace

UnsavedNotice::UnsavedNotice() : Widget({0, -6, 740, 64, Anchor::Top}) {
  name = "unsavedNotice";
  // Its upper edge is above the screen, so that it seems to hang from it.
  Image& strip = image(*this, Place::filling(), "ui/card");
  image(strip, {45, -13, 30, 30, Anchor::Left}, "ui/icon_bag");
  label(strip, {20, -13, 640, 30},
        "<color=#c92a4b>データを保存できません。</color>この端末では進みぐあいが記録されません。",
        {.size = 21, .align = Align::Left});
  animator.use(slidingDown);
}

void UnsavedNotice::showWhenDue(Object& owner) {
  owner.start({.until = [] { return ps.saveFailed && !ps.saveFailureShown; },
               .action =
                   [] {
                     ps.saveFailureShown = true;
                     scene().addCanvas("unsaved").add<UnsavedNotice>();
                   }});
}

void UnsavedNotice::setUp() {
  after(waitSeconds, [this] { play("Show"); });
  after(waitSeconds + secondsShown, [this] { play("Hide"); });
}

}  // namespace pelka::ui
