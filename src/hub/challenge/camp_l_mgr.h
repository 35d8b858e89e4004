#pragma once

#include "core/functions.h"
#include "core/ui/tabs.h"
#include "core/ui/trophy_console.h"
#include "hub/challenge/ranking_menu.h"
#include "hub/challenge/stage_menu.h"
#include "hub/challenge/upgrade_menu.h"
#include "platform/adverts.h"

namespace pelka {

/// The challenge camp, scene "EnhanceL": the hub between battles.
class CampLMgr : public functions {
 public:
  explicit CampLMgr(std::string rankingUrl);

  /// Switches to another tab.
  void gmButton(int index);
  void gameStart();
  /// Derives the tank from its upgrades and bonus trophies, refreshes the menus and saves.
  void recalculateStatus();
  /// Runs the access clock, and pays the login bonus if that has armed it.
  void checkLogin();
  void hideLoginBonusOvl();
  void OnUserEarnedReward(Adverts::Reward reward);

 protected:
  void setUp() override;
  void step() override;

 private:
  void askForReview();
  void offerAdvert();
  void watchAdvert();

  void addTabs(Widget& canvas, std::string rankingUrl);
  Page& addSettings(Widget& canvas);
  void addTabBar(Widget& canvas);
  void showBoost();
  void addLoginBonus(Widget& canvas);
  void addAdvertDialogs(Widget& canvas);

  ui::Tabs& tabs_;
  StageMenu* stages_ = nullptr;
  UpgradeMenu* upgrades_ = nullptr;
  RankingMenu* ranking_ = nullptr;
  ui::TrophyConsole* d_DebugConsole = nullptr;
  Text* e_m_scoreValue = nullptr;  ///< The challenge points.
  Text* idtext = nullptr;
  ui::TextButton* boostButton_ = nullptr;
  Text* loginBonusText = nullptr;
  Widget* loginBonusOvl = nullptr;
  Widget* rewardVideoOvl = nullptr;   ///< Offers the rewarded advert.
  Widget* rewardedSuccess = nullptr;  ///< Tells of the boost.
  Widget* nextstageAnim = nullptr;    ///< The curtain.
};

}  // namespace pelka
