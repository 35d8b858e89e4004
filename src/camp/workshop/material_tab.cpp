/*
 * Shows the held materials and the three exchanges for the selected one, and carries out a
 * confirmed exchange once or ten times. The tab remembers just the material and the kind being
 * confirmed; exchangeOf derives the exchange from them whenever it is needed. Control runs from
 * selection to offers to confirmation to submission, which then refreshes all three views and
 * saves.
 */
#include "camp/workshop/material_tab.h"

#include "camp/pictures.h"
#include "core/ps.h"
#include "core/tables/enemyL.h"
#include "core/util.h"

namespace pelka {
namespace {

std::string piecesText(Material material, int count) {
  // The dash of a nameless material would read as the count's minus sign, so it only leaves a gap.
  const std::string_view name = material.name() == "-" ? "<color=#00000000>-</color>" : material.name();
  return fmt::format("{}{}<color=#bb0000ff>{}個</color>", material.qualityLabel(), name, count);
}

std::string heldText(Material material) { return fmt::format("{}個所持", material.held()); }

/// Warns of the items that do not arrive in the stock.
std::string arrivalNote(const Exchange& exchange) {
  if (exchange.get.id == Material::dust)
    return fmt::format("※1回につき {} point として受け取ります",
                       exchange.getCount * nearestRow(enemyL::qualityValue, exchange.get.quality));
  if (exchange.get.id <= Upgrade::Defence) return "※1回につき強化レベル1として受け取ります";
  return "";
}

}  // namespace

void MaterialTab::Trade::show(const std::optional<Exchange>& exchange) const {
  if (exchange) {
    give->showItem(exchange->give.id, exchange->give.quality, std::to_string(exchange->giveCount));
    get->showItem(exchange->get.id, exchange->get.quality, std::to_string(exchange->getCount));
  } else {
    give->clear(pictures::equipment(0));
    get->clear(pictures::equipment(0));
  }
}

std::optional<Exchange> MaterialTab::exchangeOf(Exchange::Kind kind) const {
  return ma_s_currentIndex ? Exchange::of(*ma_s_currentIndex, kind) : std::nullopt;
}

void MaterialTab::ma_m_setMaterialList() {
  list_->rebuild();
  // The selection survives the rebuild, and its details are shown again because the held count may
  // have changed.
  if (ma_s_currentIndex) selection_->show(*ma_s_currentIndex);
}

void MaterialTab::ma_m_b_materialItemSelect(Material material) {
  ma_s_currentIndex = material;
  selection_->show(material);
  exchangeButton_->interactable = true;
}

void MaterialTab::ma_m_b_materialItemDetail() {
  if (!ma_s_currentIndex) return;
  offerHeader_->show(*ma_s_currentIndex);
  for (const auto kind : {Exchange::Up, Exchange::Down, Exchange::ToDust}) {
    const auto exchange = exchangeOf(kind);
    // The other two kinds cost a single piece, and the confirmation turns away a material of which
    // none is left.
    const bool enabled = exchange && (kind != Exchange::Up || exchange->isCovered(1));
    const auto& [trade, button] = offers_[kind];
    trade.show(exchange);
    button->interactable = enabled;
    button->caption.setText(enabled ? "交換確認" : "不可");
    button->SetSprite(enabled ? ui::Face::Primary : ui::Face::Off);
  }
  setOpen(*offerPanel_, true);
}

void MaterialTab::ma_s_b_materialItemExchangeConfirm(Exchange::Kind kind) {
  const auto exchange = exchangeOf(kind);
  // Reached as well after a submission that used up the last piece, when there is nothing left to
  // ask about.
  if (!exchange || exchange->give.held() == 0) {
    setOpen(*offerPanel_, false);
    setOpen(*confirmation_.dialog, false);
    return;
  }
  // The submission reads the kind from here, so it must be stored before the dialog opens.
  ma_s_currentIndexS = kind;
  confirmation_.trade.show(exchange);
  confirmation_.giveHeld->setText(heldText(exchange->give));
  confirmation_.getHeld->setText(heldText(exchange->get));
  confirmation_.sentence->setText(fmt::format("{}を\n{}と交換します",
                                              piecesText(exchange->give, exchange->giveCount),
                                              piecesText(exchange->get, exchange->getCount)));
  confirmation_.note->setText(arrivalNote(*exchange));
  confirmation_.once->interactable = exchange->isCovered(1);
  // Needs stock for ten full rounds: if a round took 3 pieces, 25 held would cover 8, enabling the
  // single exchange but not this one.
  confirmation_.tenTimes->interactable = exchange->isCovered(10);
  setOpen(*confirmation_.dialog, true);
}

void MaterialTab::ma_s_b_materialItemExchangeSubmit(int times) {
  if (const auto exchange = exchangeOf(ma_s_currentIndexS)) exchange->apply(times);
  ma_m_setMaterialList();
  // This opens the offer panel, so it must come before the confirmation, which may close both. In
  // the other order the panel would reappear for a material that has run out.
  ma_m_b_materialItemDetail();
  ma_s_b_materialItemExchangeConfirm(ma_s_currentIndexS);
  Util::saveData(SaveOp::Save);
}

}  // namespace pelka
