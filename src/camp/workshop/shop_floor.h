#pragma once

#include "core/ui/tabs.h"

namespace pelka {

/// The layers on which the workshop's tabs build, and the places that they share.
struct ShopFloor {
  static constexpr Place listPlace{-108, -44, 552, 608}, detailPlace{402, -44, 452, 608};

  Widget& menus;
  Widget& subPanels;
  ui::Tabs& tabs;

  /// A hidden layer for one tab's cards.
  [[nodiscard]] Widget& addMenu() const;
  /// A hidden dialog with a close button. Later ones lie over earlier ones.
  [[nodiscard]] ui::Dialog& addSubPanel(Vec2 cardSize, std::string title) const;
};

/// Plays "Show" or "Hide", unless the sub-panel is that way already.
void setOpen(ui::Dialog& subPanel, bool open);

}  // namespace pelka
