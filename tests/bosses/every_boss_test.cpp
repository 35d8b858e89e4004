/*
 * Runs the same two checks on each boss in the list: a fight at all eight tiers through to the
 * win, and a long stay in each phase to see that objects do not pile up. The boss ids become test
 * parameters through `bossIds`, so a boss added to the list is covered without a change here.
 */
#include <fmt/core.h>

#include "app/boss_list.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

class EveryBoss : public testing::TestWithParam<int> {};

/// Follows the boss with the cursor and rolls from side to side, so that aimed attacks vary.
void fightFor(int frames, const BossFight& fight) {
  for (int frame = 0; frame < frames && fight.boss; ++frame) {
    BossFight::aimAt(fight.boss->position());
    // The tank is moved directly, not by input, so the movement lock has to be respected here. It
    // turns every 90 frames, after 3.6 units.
    if (ps.S_permission[Lock::Movement] <= 0) ps.tankX += frame / 90 % 2 == 0 ? 0.04f : -0.04f;
    BossFight::run(1);
  }
}

TEST_P(EveryBoss, FightsFromEntranceToDefeatAtEveryTier) {
  for (int tier = 0; tier < 8; ++tier) {
    SCOPED_TRACE(fmt::format("tier {}", tier));
    BossFight fight(GetParam(), tier);
    ps.S_permission[Lock::Volley] = 0;
    for (int phase = 0; phase < 3; ++phase) {
      fight.enterPhase(phase);
      const std::int64_t before = ps.bossHP;
      fightFor(330, fight);
      if (tier == 0 || tier == 7)
        fight.photograph(fmt::format("boss{}-tier{}-phase{}", GetParam(), tier, phase));
      // Either the boss lost health in these frames, or something still stands on the misc canvas.
      EXPECT_TRUE(ps.bossHP < before || !scene().find("/Canvas_misc")->children().empty());
    }
    // One caption for each phase entered.
    EXPECT_EQ(fight.audio->timesPlayed(Sfx::Caption), 3);
    EXPECT_GT(fight.audio->timesPlayed(Sfx::TankHit) + fight.audio->timesPlayed(Sfx::TankHeavyHit), 0);

    ps.bossHP = 1;
    EXPECT_TRUE(fight.runUntil([] { return ps.S_attr == BattleState::Won; }, 5));
    EXPECT_TRUE(fight.runUntil([&] { return !fight.boss; }, 130));
  }
}

TEST_P(EveryBoss, LeavesNothingPilingUpInALongPhase) {
  BossFight fight(GetParam(), 2);
  ps.C_config[Config::VisualEffects] = false;
  ps.S_permission[Lock::Volley] = 0;
  for (int phase = 0; phase < 3; ++phase) {
    fight.enterPhase(phase);
    // The health is captured anew for each phase and put back before every frame, so neither drain
    // nor shots can end the phase while it is measured.
    const auto peakOver = [&, hp = ps.bossHP](int seconds) {
      std::size_t peak = 0;
      for (int frame = 0; frame < 60 * seconds; ++frame) {
        ps.bossHP = hp;
        // Sweeps the aim through the half circle above the tank, one degree a frame.
        fight.aimAt(tankPoint() + polar(static_cast<float>(frame % 180), 3));
        fight.run(1);
        peak = std::max(peak, scene().objectCount());
      }
      return peak;
    };
    const std::size_t early = peakOver(40);
    // Allows a fifth more than the early peak and 20 objects besides: 200 may become 260. A steady
    // leak would go on growing past that.
    EXPECT_LE(peakOver(30), early * 6 / 5 + 20) << "phase " << phase;
  }
}

std::vector<int> bossIds() {
  std::vector<int> ids;
  for (const BossTemplate& boss : bossList()) ids.push_back(boss.id);
  return ids;
}

// GoogleTest asks for the ids while registering tests, before any fight exists, so the list must
// be ready by then. The id becomes the test's name and must therefore be unique and not negative.
INSTANTIATE_TEST_SUITE_P(Id, EveryBoss, testing::ValuesIn(bossIds()), testing::PrintToStringParamName());

}  // namespace
}  // namespace pelka
