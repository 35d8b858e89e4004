/*
 * Builds the widgets of the material tab once, in the constructor: the list with its detail card,
 * the panel of offers and the confirmation. Each button is wired to the step that follows it, from
 * selection through offers and confirmation to the submission, and the pointers kept here are what
 * those steps fill.
 */
#include "camp/workshop/material_tab.h"

namespace pelka {
namespace {

struct OfferRow {
  Exchange::Kind kind;
  const char* title;
  float y;
};

// The table sets where each offer stands on the panel. Its order is free, since offers_ is indexed
// by kind.
constexpr std::array offerRows{OfferRow{Exchange::Up, "上位へ", 126}, OfferRow{Exchange::Down, "下位へ", -14},
                               OfferRow{Exchange::ToDust, "点へ", -154}};

}  // namespace

MaterialTab::MaterialTab(const ShopFloor& floor) : menu(floor.addMenu()) {
  buildMenu();
  buildOffers(floor);
  buildConfirmation(floor);
}

// Puts the tiles at equal distances from the centre with the arrow between them: side 140 and
// spread 150 leave a gap of 160 for an arrow of 70.
MaterialTab::Trade MaterialTab::Trade::add(Widget& parent, Vec2 centre, float side, float spread) {
  ui::image(parent, {centre.x, centre.y, side / 2, side / 2}, "ui/icon_right");
  return {&parent.add<ItemTile>(Place{centre.x - spread, centre.y, side, side}),
          &parent.add<ItemTile>(Place{centre.x + spread, centre.y, side, side})};
}

void MaterialTab::buildMenu() {
  list_ = &ui::panel(menu, ShopFloor::listPlace)
               .add<MaterialList>(Place{6, -2, 5 * MaterialList::pitch + 16, 556},
                                  [this](Material material) { ma_m_b_materialItemSelect(material); });
  Image& card = ui::panel(menu, ShopFloor::detailPlace);
  selection_ = &card.add<MaterialDetail>(Place{0, 52, 396, 440}, MaterialDetail::Style{22, "x"});
  exchangeButton_ = &ui::button(card, {0, -230, 396, 88}, "交換する", [this] { ma_m_b_materialItemDetail(); },
                                {.face = ui::Face::Primary, .icon = "ui/icon_swap"});
  // Stays off until a material is selected, since there is nothing to exchange before that.
  exchangeButton_->interactable = false;
}

void MaterialTab::buildOffers(const ShopFloor& floor) {
  offerPanel_ = &floor.addSubPanel({1140, 520}, "素材交換");
  Image& card = offerPanel_->card;
  offerHeader_ = &card.add<MaterialDetail>(Place{-330, -14, 400, 408}, MaterialDetail::Style{18, "x"});
  for (const OfferRow& row : offerRows) {
    Image& well = ui::image(card, {212, row.y, 636, 128}, "ui/well");
    ui::label(well, {-252, 0, 108, 48}, row.title, {.size = 28});
    // The callback keeps a reference to the row, which holds because offerRows has static storage.
    // A local table would leave it dangling.
    ui::TextButton& button = ui::button(well, {208, 0, 188, 84}, "",
                                        [this, &row] { ma_s_b_materialItemExchangeConfirm(row.kind); });
    button.name = row.title;
    offers_[row.kind] = {Trade::add(well, {-48, 0}, 100, 86), &button};
  }
}

void MaterialTab::buildConfirmation(const ShopFloor& floor) {
  ui::Dialog& dialog = floor.addSubPanel({780, 540}, "交換の確認");
  Image& card = dialog.card;
  // The outer lambda is used only within this function and may capture by reference, but the
  // callback inside outlives it and so takes times by value.
  const auto submit = [&](float x, const char* text, int times) {
    return &ui::button(card, {x, -194, 280, 84}, text,
                       [this, times] { ma_s_b_materialItemExchangeSubmit(times); },
                       {.face = ui::Face::Primary, .sound = Sfx::Coin});
  };
  const TextStyle aside{.size = 22, .color = ui::faded};
  // The held counts at -150 and 150 match the spread of the trade, so each stands under its tile.
  confirmation_ = {.dialog = &dialog,
                   .trade = Trade::add(card, {0, 136}, 140, 150),
                   .giveHeld = &ui::label(card, {-150, 44, 240, 32}, "", aside),
                   .getHeld = &ui::label(card, {150, 44, 240, 32}, "", aside),
                   .sentence = &ui::label(ui::image(card, {0, -38, 700, 108}, "ui/well"),
                                          Place::filling(12, 8), "", {.size = 28}),
                   .note = &ui::label(card, {0, -120, 700, 32}, "", aside),
                   .once = submit(-150, "1回交換", 1),
                   .tenTimes = submit(150, "10回交換", 10)};
}

}  // namespace pelka
