/*
 * Builds the workshop's hidden tab layers and sub-panel dialogs under the widgets that ShopFloor
 * refers to, and enters each dialog in the shared tabs. The close button goes through setOpen.
 */
#include "camp/workshop/shop_floor.h"

namespace pelka {

Widget& ShopFloor::addMenu() const {
  auto& menu = menus.add<Widget>(Place::filling());
  menu.animator.use(ui::slidingUp);
  return menu;
}

ui::Dialog& ShopFloor::addSubPanel(Vec2 cardSize, std::string title) const {
  auto& dialog = subPanels.add<ui::Dialog>(cardSize, std::move(title), &ui::fading);
  dialog.addCloseButton([&dialog] { setOpen(dialog, false); });
  tabs.submenuAnimator.push_back(&dialog);
  return dialog;
}

void setOpen(ui::Dialog& subPanel, bool open) {
  if (subPanel.isOpen() != open) subPanel.play(open ? "Show" : "Hide");
}

}  // namespace pelka
