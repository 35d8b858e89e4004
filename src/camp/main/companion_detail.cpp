/*
 * Fills the detail view of one companion: seats, stats, spirit and experience bars, recent stages
 * and tags. show() opens the panel and runs the separate parts, while showSeats() draws the
 * riders' faces and is not called from it. The stages take a search, so recentStagesText() keeps
 * the result in the companion's own `entrance`.
 */
#include "camp/main/companion_detail.h"

#include "camp/pictures.h"
#include "core/util.h"

namespace pelka::camp {
namespace {

// Marks in `charStatus::entrance`.
constexpr int notWorkedOut = -1, neverSeen = 0, noMoreStages = 999;

// Bounds the search: with steps of five stages it looks back over at most 4995 stages.
constexpr int runsSearched = 999;
constexpr int baseSpirit = 1000;
/// The colour tier of each category's tag.
constexpr std::array categoryTiers{5, 2, 4, 3, 1, 6};

std::array<int, 3> findEntrances(int character) {
  // The remaining elements become 0 as well, so the caller has to test the first one before it
  // lists anything.
  if (!Util::isSeenBoss(character, ps.S_laststage)) return {neverSeen};
  auto stages = filledArray<3>(noMoreStages);
  auto next = stages.begin();
  // The search goes back from the last stage in steps of five and stops at three finds, so the
  // newest comes first. Each find is rounded up to the end of its block of five: from 12 it visits
  // 12, 7 and 2, which are written as 15, 10 and 5. A multiple of five never equals 999, so the
  // end mark stays distinct.
  for (int run = 0, stage = ps.S_laststage; run < runsSearched && stage >= 1 && next != stages.end();
       ++run, stage -= 5)
    if (Util::getBossId(stage) == character) *next++ = stage - (stage + 4) % 5 + 4;
  return stages;
}

float experienceProgress(const charStatus& companion) {
  // A level without a row in the table has no next threshold, and its bar is full. The level must
  // be at least 1, as the row before it is read too.
  if (!hasRow(companions::expTable, companion.lv)) return 1;
  const int from = companions::expTable[companion.lv - 1], to = companions::expTable[companion.lv];
  // With thresholds of 100 and 300, an experience of 150 gives 50 / 200 = 0.25.
  return clamp01(static_cast<float>(ps.S_charExp[companion.id] - from) / static_cast<float>(to - from));
}

/// The bar keeps its left end.
void fillBar(Image& bar, float fraction) {
  bar.size.x = fraction * CompanionDetail::barLength;
  // The position is that of the middle, so a shorter bar has to move left by half of what it lost.
  // At a quarter of the length L the middle is at -0.375 L, and the left end stays at -0.5 L.
  bar.X = (bar.size.x - CompanionDetail::barLength) / 2;
}

Color lightened(Color color) { return {color.r + 0.2f, color.g + 0.2f, color.b + 0.2f}; }

}  // namespace

std::string recentStagesText(charStatus& companion) {
  auto& stages = companion.entrance;
  // The result is stored through the reference, so the search runs once until something sets the
  // mark again.
  if (stages[0] == notWorkedOut) stages = findEntrances(companion.id);
  if (stages[0] == neverSeen) return "未発見";
  if (stages[0] == noMoreStages) return "出現ステージ不明";
  // Unused places hold noMoreStages, and the list ends before the first of them.
  return fmt::format("{}", fmt::join(stages.begin(), std::ranges::find(stages, noMoreStages), ", "));
}

void CompanionDetail::show(charStatus& companion) {
  open();
  labelSeats(companion);
  ch_s_t_name->setText(fmt::format("Lv{}　{}", companion.lv, companion.namefull));
  face_->SetSprite(pictures::dollFace(companion.id));
  ch_s_t_detail->setText(fmt::format("体力+{}　攻撃+{}　防御+{}\n{}", companion.hp, companion.str,
                                     companion.def, Util::getFactor(companion)));
  showSpirit(companion);
  showExperience(companion);
  ch_s_t_stagenumber->setText(fmt::format("直近の登場ステージ\n<b>{}</b>", recentStagesText(companion)));
  showTags(companion);
}

void CompanionDetail::showSeats() {
  for (int seat = 0; seat < Party::seatCount; ++seat) {
    const std::string face = Party::isTaken(seat) ? pictures::dollFace(ps.S_nowparty[seat]) : "";
    // A closed seat shows the lock whatever the party holds; an open seat without a rider gets the
    // empty name.
    seats_[seat].rider->SetSprite(Party::isOpen(seat) ? face : lockedSeatPicture);
  }
}

void CompanionDetail::labelSeats(const charStatus& companion) {
  for (int seat = 0; seat < Party::seatCount; ++seat) {
    ui::TextButton& button = *seats_[seat].button;
    const bool sitsHere = ps.S_nowparty[seat] == companion.id;
    const char* otherwise = Party::isOpen(seat) ? "ここに乗る" : "LOCK";
    // The companion's own seat offers removal, which takes precedence over both other captions.
    button.caption.setText(sitsHere ? "はずす" : otherwise);
    button.SetSprite(sitsHere ? ui::Face::Danger : ui::Face::Primary);
    button.interactable = Party::isOpen(seat);
  }
}

void CompanionDetail::showSpirit(const charStatus& companion) {
  // The text counts in tenths of a percent: a common spirit of 20 and level 30 make 1050, shown as
  // 105%. Both bars are measured against this same total.
  const auto most = static_cast<float>(ps.P_commonspirit + companion.lv + baseSpirit);
  ch_s_t_spiritmax->setText(Util::numberText(most * 0.1f) + "%");
  fillBar(*ch_s_r_spirit[0], static_cast<float>(companion.spirit[1]) / most);
  fillBar(*ch_s_r_spirit[1], static_cast<float>(companion.spirit[0]) / most);
}

void CompanionDetail::showExperience(const charStatus& companion) {
  const float progress = experienceProgress(companion);
  ch_s_t_exp->setText(fmt::format("exp {}%", toInt(progress * 100)));
  fillBar(*ch_s_r_exp, progress);
}

void CompanionDetail::showTags(const charStatus& companion) {
  using namespace companions;
  const auto& growth = param[companion.id];
  // A sum of the three growth curves below 4 counts as early, from 4 upwards as late.
  const bool early = growth[StrCurve] + growth[DefCurve] + growth[HpCurve] < 4;
  const int category = charCategory[companion.id];
  const auto show = [this](int index, std::string text, int tier) {
    ch_s_t_tag[index].text->setText(std::move(text));
    ch_s_t_tag[index].plate->color = lightened(Util::getRareColor(tier));
  };
  show(0, fmt::format("レア度★{}", companion.rare), companion.rare);
  show(1, fmt::format("上限Lv{}", maxLvTable[companion.rare]), companion.rare);
  show(2, early ? "早熟" : "晩成", early ? 2 : 4);
  // The category indexes both tables, so a new category needs a name and an entry in
  // categoryTiers.
  show(3, std::string{charCategoryString[category]}, categoryTiers[category]);
}

}  // namespace pelka::camp
