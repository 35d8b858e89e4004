#pragma once

#include "camp/material_list.h"
#include "camp/workshop/exchange.h"
#include "camp/workshop/shop_floor.h"

namespace pelka {

/// The held materials, and their exchange for other qualities or for dust.
class MaterialTab : public Object {
 public:
  explicit MaterialTab(const ShopFloor& floor);

  Widget& menu;

  void ma_m_setMaterialList();
  void ma_m_b_materialItemSelect(Material material);
  void ma_m_b_materialItemDetail();
  void ma_s_b_materialItemExchangeConfirm(Exchange::Kind kind);
  void ma_s_b_materialItemExchangeSubmit(int times);

 private:
  /// What is given and what is got for it.
  struct Trade {
    ItemTile* give = nullptr;
    ItemTile* get = nullptr;

    static Trade add(Widget& parent, Vec2 centre, float side, float spread);
    void show(const std::optional<Exchange>& exchange) const;
  };

  struct Offer {
    Trade trade;
    ui::TextButton* button = nullptr;
  };

  struct Confirmation {
    ui::Dialog* dialog = nullptr;
    Trade trade;
    Text* giveHeld = nullptr;
    Text* getHeld = nullptr;
    Text* sentence = nullptr;
    Text* note = nullptr;
    Button* once = nullptr;
    Button* tenTimes = nullptr;
  };

  void buildMenu();
  void buildOffers(const ShopFloor& floor);
  void buildConfirmation(const ShopFloor& floor);

  [[nodiscard]] std::optional<Exchange> exchangeOf(Exchange::Kind kind) const;

  std::optional<Material> ma_s_currentIndex;         ///< The selected material.
  Exchange::Kind ma_s_currentIndexS = Exchange::Up;  ///< The exchange that the confirmation asks about.

  MaterialList* list_ = nullptr;
  MaterialDetail* selection_ = nullptr;
  Button* exchangeButton_ = nullptr;
  ui::Dialog* offerPanel_ = nullptr;
  MaterialDetail* offerHeader_ = nullptr;
  std::array<Offer, Exchange::KindCount> offers_;
  Confirmation confirmation_;
};

}  // namespace pelka
