#include "core/ui/unsaved_notice.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/ps.h"
#include "core/ui/kit.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace pelka::ui {
namespace {

// Long enough for the curtain of a new scene to rise.
constexpr float waitSeconds = 0.8f;
constexpr float lineHeight = 30;

std::string howToKeep(Keeping keeping) {
  switch (keeping) {
    case Keeping::Surely: break;
    // The browser decides by itself, and keeps a site that is played often or added to the home screen.
    case Keeping::WhileRoomLasts:
      return "<color=#c92a4b>空きが少なくなると、進みぐあいが消えることがあります。</color>\n"
             "よく遊ぶか、ホーム画面に追加すると、消えにくくなります。";
    case Keeping::UntilAllowed:
      return "<color=#c92a4b>空きが少なくなると、進みぐあいが消えることがあります。</color>\n"
             "ブラウザに保存の許可を聞かれたら、「許可」を選んでください。";
    case Keeping::WhileVisited:
      return "<color=#c92a4b>7日ほど遊ばないと、進みぐあいが消えてしまいます。</color>\n"
             "共有ボタンの「ホーム画面に追加」から遊ぶと、消えずに残ります。";
  }
  return {};
}

/// Its upper edge is above the screen, so that it seems to hang from it; each line beyond the first makes it
/// longer downwards.
Place placeFor(std::string_view markup) {
  const float more = lineHeight * static_cast<float>(std::ranges::count(markup, '\n'));
  return {0, -6 - more / 2, 740, 64 + more, Anchor::Top};
}

void tellOfTheFailedSave() {
  ps.saveFailureShown = true;
  scene().addCanvas("unsaved").add<UnsavedNotice>(
      "<color=#c92a4b>データを保存できません。</color>この端末では進みぐあいが記録されません。");
}

/// Once ever: the store remembers that it has been told, for as long as it keeps anything.
void tellHowToKeep() {
  ps.keepingLookedAt = true;
  SettingsStore& store = *services().store;
  if (ps.saveFailed || store.has(UnsavedNotice::keepingToldKey) ||
      !store.write(UnsavedNotice::keepingToldKey, "1"))
    return;
  scene().addCanvas("unsaved").add<UnsavedNotice>(howToKeep(store.keeping()));
}

}  // namespace

UnsavedNotice::UnsavedNotice(std::string markup) : Widget(placeFor(markup)) {
  name = "unsavedNotice";
  Image& strip = image(*this, Place::filling(), "ui/card");
  image(strip, {45, -13, 30, 30, Anchor::Left}, "ui/icon_bag");
  label(strip, {20, -13, 640, size.y - 34}, std::move(markup), {.size = 21, .align = Align::Left});
  animator.use(slidingDown);
}

void UnsavedNotice::showWhenDue(Object& owner, const std::function<bool()>& leaving) {
  owner.start({.until = [leaving] { return ps.saveFailed && !ps.saveFailureShown && !leaving(); },
               .action = tellOfTheFailedSave});
  // A store learns how it keeps only once it has kept a save; one that keeps nothing is told of above.
  owner.start({.until =
                   [leaving] {
                     return !ps.keepingLookedAt && services().store->keeping() != Keeping::Surely &&
                            !leaving();
                   },
               .action = tellHowToKeep});
}

void UnsavedNotice::setUp() {
  after(waitSeconds, [this] { play("Show"); });
  after(waitSeconds + secondsShown, [this] { play("Hide"); });
}

}  // namespace pelka::ui
