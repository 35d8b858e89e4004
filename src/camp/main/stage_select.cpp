#include "camp/main/stage_select.h"

#include "camp/main/camp_mgr.h"
#include "camp/pictures.h"
#include "core/tables/enemy.h"

namespace pelka::camp {
namespace {

constexpr int runLength = 5;

/// The run that holds a stage, from 0, as a value of the slider.
float runOf(int stage) { return std::trunc(static_cast<float>(stage + runLength - 1) / runLength) - 1; }
/// Far up, a float may round to a run that has not been reached.
int firstStageOf(float run) { return std::min(runLength * toInt(run) + 1, ps.S_laststage); }

}  // namespace

void StageSelect::wp_m_setValues(bool init) {
  if (init) {
    wp_m_maxStageValue->setText(fmt::format("max {}", firstStageOf(runOf(ps.S_laststage))));
    // The maximum comes first, or the value would be held to the one before.
    wp_m_selectStage->setMaxValue(runOf(ps.S_laststage));
    wp_m_selectStage->setValue(runOf(ps.S_stageNumber));
  }
  if (init || wp_m_changeflg) refresh();
}

int StageSelect::chosenStage() const { return firstStageOf(wp_m_selectStage->value()); }

void StageSelect::refresh() {
  showbossid = Util::getBossId(chosenStage());
  wp_m_bossImage->SetSprite(pictures::dollFace(showbossid));
  for (std::size_t drop = 0; drop < wp_m_bossDrop.size(); ++drop)
    wp_m_bossDrop[drop]->SetSprite(pictures::material(enemy::itemdrop[showbossid][drop]));
  wp_m_nowSelectStage->setText(fmt::format("STAGE  {}", chosenStage()));
  wp_m_bossNameText->setText(std::string{companions::charName[showbossid][companions::ShortName]});
  wp_m_setItemName(0);
  wp_m_changeflg = false;
}

void StageSelect::wp_m_setStageNumber(int runs) {
  wp_m_selectStage->setValue(runs == 0 ? runOf(ps.S_stageNumber)
                                       : wp_m_selectStage->value() + static_cast<float>(runs));
  wp_m_changeflg = true;
}

void StageSelect::wp_m_setItemName(int num) {
  const auto& drops = enemy::itemdrop[showbossid];
  wp_m_dropItemName->setText(hasRow(drops, num - 1)
                                 ? fmt::format("素材【{}】", items::materialName[drops[num - 1]])
                                 : "ドロップ情報");
}

void StageSelect::wp_m_gamestart() { maintl.gameStartAt(chosenStage()); }

}  // namespace pelka::camp
