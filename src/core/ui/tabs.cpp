/*
 * Switches a scene between tabs by playing "Show" and "Hide" on their widgets, with the tab number
 * kept in a field owned elsewhere. showCurrent() sets up the first tab, and gmButton() handles
 * later switches.
 */
#include "core/ui/tabs.h"

#include "core/bounds.h"
#include "core/sound.h"

namespace pelka::ui {
namespace {

constexpr float menuDelay = 0.4f;

bool isUp(const Widget& widget) { return widget.animator.state() == "Show"; }

}  // namespace

void Tabs::showCurrent() {
  if (current().bgAnimator) current().bgAnimator->play("Show");
  markCurrent();
  after(menuDelay, [this] {
    // A switch in the meantime has shown its own menu.
    if (Widget& menu = *current().gmenuAnimator; !isUp(menu)) menu.play("Show");
  });
}

bool Tabs::gmButton(int index) {
  if (index == index_ || !hasRow(tabs, index)) return false;
  Util::playSe(Sfx::Tab);
  // Skips widgets that are not showing, such as a menu still waiting for its delay in
  // showCurrent().
  const auto hide = [](Widget* widget) {
    if (widget && isUp(*widget)) widget->play("Hide");
  };
  hide(current().bgAnimator);
  hide(current().gmenuAnimator);
  std::ranges::for_each(submenuAnimator, hide);
  // Comes after the hiding, because current() follows this number and must still mean the old tab
  // until then.
  index_ = index;
  if (current().bgAnimator) current().bgAnimator->play("Show");
  current().gmenuAnimator->play("Show");
  markCurrent();
  return true;
}

const Tabs::Tab& Tabs::current() const { return nearestRow(tabs, index_); }

void Tabs::markCurrent() {
  for (const Tab& tab : tabs)
    if (tab.button) tab.button->SetSprite(&tab == &current() ? Face::On : Face::Plain);
}

}  // namespace pelka::ui
