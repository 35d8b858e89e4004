#pragma once

#include "camp/workshop/equip_tab.h"
#include "camp/workshop/material_tab.h"
#include "core/functions.h"
#include "core/ui/slide_deck.h"

namespace pelka {

/// The workshop: the junk dealer's shop, where materials are exchanged and equipment is made and improved.
class WorkMgr : public functions {
 public:
  /// The values of `ps.C_Wmenuindex`.
  enum Tab { Materials, Dolls, Improvement, Creation, TabCount };

  WorkMgr();

  void gmButton(Tab tab);
  void gotoCamp();
  void tutorialNext();
  /// Shows the plan of the open tab's selected entry in `dt`, or takes it away again.
  void checkValue();

 protected:
  void setUp() override;

 private:
  void buildDealer(Widget& layer);
  void buildTabs(const ShopFloor& floor);
  void refreshDealer();
  void setTutorial();
  [[nodiscard]] EquipTab* openEquipTab() const;

  ui::Tabs& tabs_;
  MaterialTab* materials_ = nullptr;
  EquipTab* improvement_ = nullptr;
  EquipTab* creation_ = nullptr;
  Text* dealerLine_ = nullptr;
  Button* debugButton_ = nullptr;
  Text* dt = nullptr;  ///< The developer's text.
  ui::SlideDeck* tutorial = nullptr;
  ui::Curtain* nextstageAnim = nullptr;
};

}  // namespace pelka
