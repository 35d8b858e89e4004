/*
 * Runs the camp from entry to departure. `setUp` pays the login bonus, derives the tank, fills the
 * screen and sends the ranking score; `step` then drives long taps and the ranking, and
 * `gameStart` leads out. The state is kept in the global `ps`, and `recalculateStatus` brings
 * tank, menus and save into line with it after a change.
 */
#include "hub/challenge/camp_l_mgr.h"

#include <fmt/format.h>

#include "core/status_grid.h"
#include "hub/challenge/outside_text.h"
#include "hub/challenge/review_manager.h"
#include "hub/story/story_counter.h"
#include "platform/log.h"
#include "platform/services.h"

namespace pelka {
namespace {

constexpr int interstitialPeriod = 5;

/// About one more level of hit points, attack and defence for every four hours away.
std::int64_t loginBonusFor(std::int64_t secondsAway) {
  constexpr std::int64_t dearestLevels = 10'000'000'000'000'000;
  constexpr float secondsPerShare = 14400;
  const std::int64_t levels = std::min(
      nextPrice(Upgrade::Hp) + nextPrice(Upgrade::Attack) + nextPrice(Upgrade::Defence), dearestLevels);
  // A stay away of under four hours counts as one full share. With prices that add up to 1000,
  // eight hours are 28800 / 14400 = 2 shares and pay between 2000 and about 2200.
  const double luck = randomFloat(1, 1.1f);
  const double shares = std::max(static_cast<float>(secondsAway) / secondsPerShare, 1.f);
  return toInt<std::int64_t>(luck * shares * static_cast<double>(levels));
}

}  // namespace

void CampLMgr::setUp() {
  openScene(Music::Camp);
  ps.C_config[Config::Loop] = false;
  ps.S_loopCount = 0;
  checkLogin();
  recalculateStatus();
  nextstageAnim->play("In");
  tabs_.showCurrent();
  showBoost();
  askForReview();
  idtext->setText(fmt::format("名前：{}\nID：{}", nameMarkup(ps.S_uname), nameMarkup(ps.S_uuid)));
  // `submitScore` sends `ps.S_score`, so the score has to be brought up to date first.
  ps.S_score = rankingScore();
  logMessage(std::to_string(ps.S_score));
  ranking_->submitScore();
  ranking_->getuuid();
}

void CampLMgr::step() {
  upgrades_->repeatLongTap();
  ranking_->getscore();
}

void CampLMgr::gmButton(int index) {
  if (tabs_.gmButton(index)) checkLogin();
}

void CampLMgr::gameStart() {
  if (!beginLeaving()) return;
  // The start that shows an advert is counted too: the counter goes to 5 and at once to 4. Four
  // more starts bring it to 0, so adverts come at starts 1, 6, 11 and so on.
  if (ps.C_interstitial <= 0) {
    logMessage("広告を表示しました");
    services().adverts->showInterstitial();
    ps.C_interstitial = interstitialPeriod;
  }
  --ps.C_interstitial;
  soundController::soundStop();
  playSe(Sfx::Sortie);
  leaveBehind(*nextstageAnim, ps.C_storycount < StoryCounter::TutorialDone ? "_Story" : "_Main");
}

void CampLMgr::recalculateStatus() {
  StatusGrid grid;
  grid.addUpgrades();
  grid.addBonusTrophies();
  grid.deriveTank(challengeCampSpeed);
  stages_->s_m_init();
  upgrades_->e_m_init();
  e_m_scoreValue->setText(fmt::format("点数:{}", ps.L_score));
  Util::saveData(SaveOp::Save);
}

void CampLMgr::checkLogin() {
  Util::lastaccess();
  if (ps.P_loginBonus < 1) return;
  // The exchange clears the claim before `recalculateStatus` saves, so the save holds the paid
  // points and no open claim, and a further call does not pay twice.
  const std::int64_t bonus = loginBonusFor(std::exchange(ps.P_loginBonus, 0));
  ps.L_score = saturatingAdd(ps.L_score, bonus);
  loginBonusText->setText(fmt::format("x {}", bonus));
  showov(*loginBonusOvl);
  recalculateStatus();
}

void CampLMgr::hideLoginBonusOvl() { loginBonusOvl->setPosition({0, 2000}); }

void CampLMgr::askForReview() {
  if (ps.C_storycount > StoryCounter::TutorialDone || !opensNextLevel(0)) return;
  ReviewManager::Instance().RequestReview();
  ps.C_storycount = StoryCounter::ReviewAsked;
  Util::saveData(SaveOp::Save);
}

void CampLMgr::offerAdvert() { showov(ps.C_isRew ? *rewardedSuccess : *rewardVideoOvl); }

void CampLMgr::watchAdvert() {
  // The reward may come after the camp has gone, so the callback holds a handle and does nothing
  // once that is empty.
  services().adverts->showRewarded([hub = Handle{this}](Adverts::Reward reward) {
    if (hub) hub->OnUserEarnedReward(reward);
  });
}

void CampLMgr::OnUserEarnedReward(Adverts::Reward /*reward*/) {
  ps.C_isRew = true;
  hideov(*rewardVideoOvl);
  showov(*rewardedSuccess);
  showBoost();
}

}  // namespace pelka
