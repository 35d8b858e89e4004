/*
 * Tests the stages up to the boss: the waves, what enemies drop, and how single enemies fly, fire
 * and die. The first tests run real stages, while the `Enemies` fixture stops the waves and puts
 * in enemies through `send`, one frame at a time. Since the scene and `ps` are shared by all that
 * happens in a test, `clearField` has to come between enemies whose bullets are counted.
 */
#include <fmt/core.h>

#include "battle/display/drop_sprite.h"
#include "battle/display/effects.h"
#include "battle/enemies/stage_enemy.h"
#include "battle/player_shots.h"
#include "core/tables/enemy.h"
#include "core/util.h"
#include "support/battle_driver.h"
#include "support/scripted_player.h"

namespace pelka {
namespace {

using testing::SizeIs;

TEST(Stages, TwoFingersPlayThroughToTheBoss) {
  BattleDriver battle(1);
  ASSERT_TRUE(playBattleUntil([] { return ps.S_attr != BattleState::Stage; }, 6000));
  EXPECT_EQ(ps.S_attr, BattleState::Boss);
  EXPECT_EQ(ps.S_laststage, 5);
  EXPECT_NE(ps.tankX, -3);
  EXPECT_GT(ps.L_score, 0);
  battle.run(1);
  EXPECT_THAT(scene().all<enparam>(), SizeIs(1)) << "the others leave when the boss comes";

  battle.toughenTank();
  // With the tank tough and not firing, neither side can end the battle, so the stage must still
  // be 5 after 1500 frames.
  battle.holdFire();
  battle.run(1500);
  EXPECT_EQ(ps.S_stageNumber, 5);
  EXPECT_EQ(battle.audio->music, "music/boss");
}

TEST(Stages, WavesGrowWithTheTier) {
  for (const auto& [stage, enemies] : {std::pair{1, 19}, {3002, 22}, {7004, 25}, {3, 2}}) {
    BattleDriver battle(stage);
    battle.toughenTank();
    battle.holdFire();
    ps.C_config[Config::VisualEffects] = false;
    // Stops in the frame in which the stage number rises, so the count below is that of the
    // enemies on the scene at that moment.
    ASSERT_TRUE(battle.runUntil([from = stage] { return ps.S_stageNumber > from; }, 1115));
    EXPECT_THAT(scene().all<enparam>(), SizeIs(enemies)) << stage;
  }
}

TEST(Drops, TheirNumberFollowsRankAndBoostAndOnlyPointsHaveAQuality) {
  struct Case {
    Rank rank;
    bool boosted;
    std::size_t fewest, most;
  };
  BattleDriver battle(9001);
  for (const Case& c :
       {Case{Rank::Normal, false, 0, 1}, {Rank::Normal, true, 1, 3}, {Rank::Boss, false, 1, 5}}) {
    ps.C_isRew = c.boosted;
    std::set<std::size_t> sizes;
    std::set<int> kinds;
    // So many rolls that even the rarest number of drops should turn up. Both ends are checked
    // exactly, so an extreme that never came would fail as surely as one too many.
    for (int roll = 0; roll < 20000; ++roll) {
      const std::vector<int> codes = ItemDrop::lottery(c.rank);
      sizes.insert(codes.size());
      for (const int code : codes) {
        kinds.insert(Util::itemDetail(code, ItemField::Id));
        // A quality other than 0 is allowed for id 0 only, which is the points.
        ASSERT_TRUE(Util::itemDetail(code, ItemField::Id) == 0 ||
                    Util::itemDetail(code, ItemField::Quality) == 0);
      }
    }
    // The set is sorted, so its first and last entries are the fewest and the most.
    EXPECT_EQ(*sizes.begin(), c.fewest);
    EXPECT_EQ(*sizes.rbegin(), c.most);
    EXPECT_THAT(kinds, SizeIs(c.rank == Rank::Boss ? 3 : 1));
  }
}

TEST(Drops, FanOutGlowingAndOnlyTheCommonestGoWithoutTheColourOfTheirQuality) {
  BattleDriver battle(1);
  battle.run(170);
  const std::array codes{Util::createItem(0, 0, 1, 0), Util::createItem(0, 4, 1, 0)};
  enparam::showDropItem(codes, {0, 1.5f}, 1);
  battle.run(6);
  battle.photograph("drops-in-flight");
  const std::vector<ItemDropPrefab*> drops = scene().all<ItemDropPrefab>();
  ASSERT_THAT(drops, SizeIs(2));
  // Finds the drop's child sprite by the name of its picture, and gives null when there is none,
  // so the parts are asserted before they are used.
  const auto part = [](const ItemDropPrefab* drop, std::string_view look) {
    const auto found = std::ranges::find_if(drop->children(), [&](const Object* child) {
      const auto* sprite = dynamic_cast<const Sprite*>(child);
      return sprite && sprite->picture && sprite->picture->name == look;
    });
    return found == drop->children().end() ? nullptr : dynamic_cast<const Sprite*>(*found);
  };
  for (const auto& [drop, direction, quality] : {std::tuple{drops[0], 250.f, 0}, {drops[1], 270.f, 4}}) {
    // The direction is kept as a negative angle: 250 degrees reads as -110 and 270 as -90. The two
    // drops fan out 20 degrees apart.
    EXPECT_NEAR(drop->Direction(), direction - 360, 0.01);
    ASSERT_TRUE(part(drop, "effects/drop_glow_back"));
    ASSERT_TRUE(part(drop, "effects/drop_glow"));
    EXPECT_TRUE(part(drop, "effects/drop_glow_back")->activeInScene()) << quality;
    // The commonest quality has this sprite as well, but switched off, which is why its presence
    // is checked apart from its activity.
    EXPECT_EQ(part(drop, "effects/drop_glow")->activeInScene(), quality != 0);
  }
  EXPECT_GT(part(drops[0], "effects/drop_glow_back")->ScaleX, 1) << "or the item would hide it";
  EXPECT_EQ(part(drops[1], "effects/drop_glow")->color, Util::getRareColor(4));
  battle.run(55);
  EXPECT_THAT(scene().all<ItemDropPrefab>(), testing::IsEmpty());
}

/// A battle with no waves, into which the test puts enemies.
struct Enemies : testing::Test {
  BattleDriver battle{1};

  Enemies() {
    // With no movement the stage does not advance, so no waves come to disturb the counts.
    ps.D_moveSpeed = 0;
    battle.toughenTank();
    battle.holdFire();
    battle.run(170);
  }

  // Puts one enemy at a fixed starting point and runs its first frame, which callers have to add
  // to their own counts.
  static enparam& send(EnemyTemplate make, int series, int tier = 0) {
    enparam& sent = make();
    sent.setPosition({12, 3});
    sent.setValue(series, 500, tier, Rank::Normal);
    BattleDriver::run(1);
    return sent;
  }

  /// Enemies still fire in the frame in which they are removed, so it takes more than one.
  void clearField() {
    for (int frame = 0; frame < 3; ++frame) {
      for (Shooter* shooter : scene().all<Shooter>()) shooter->destroy();
      battle.run(1);
    }
    ASSERT_THAT(scene().all<Shooter>(), testing::IsEmpty());
  }

  /// How many new bullets there are in each frame that has any, by frame.
  std::map<int, int> volleysOver(int frames) {
    std::map<int, int> volleys;
    // Bullets are destroyed as they are counted, so each one counts only in the frame where it is
    // first seen. Frames without bullets get no entry. Numbers start at 0 after the frame that
    // `send` ran, and bullets from that frame fall under 0 too.
    for (int frame = 0; frame < frames; ++frame) {
      battle.run(1);
      for (basis* bullet : battle.bullets()) {
        ++volleys[frame];
        bullet->destroy();
      }
    }
    return volleys;
  }
};

TEST_F(Enemies, FlyTheirRowsRestAndFlyThemAgain) {
  const enparam& straight = send(normalEnemyPrefab[enemy::Fairy], 1);
  battle.run(151);
  // 152 frames after the start, with the one in `send`, it is passing the middle of its row.
  EXPECT_LT(length(straight.position() - Vec2{0, 1.5f}), 1e-4);
  battle.run(900);
  EXPECT_EQ(straight.position(), (Vec2{-8, 4}));

  const enparam& curved = send(normalEnemyPrefab[enemy::Fairy], 3);
  battle.run(166);
  EXPECT_LT(length(curved.position() - Vec2{0.25f, 0.25f}), 1e-4);
  battle.run(165 + 500);
  // The flight is over and it rests at the end of the row. One frame later it is at (7, 6), so the
  // next flight starts from its own first point and not from the resting place.
  EXPECT_EQ(curved.position(), (Vec2{10, -1}));
  battle.run(1);
  EXPECT_EQ(curved.position(), (Vec2{7, 6}));
}

TEST_F(Enemies, TimeTheirBursts) {
  using testing::IsSupersetOf;
  using testing::Pair;
  // It enters the field in its frame 38, and waits 90 frames there.
  send(normalEnemyPrefab[enemy::Fairy], 1, 2);
  // `send` has run frame 0, so entry 127 is frame 128, which is 38 + 90. A burst here is two
  // single bullets 5 frames apart, and bursts begin 75 frames apart.
  EXPECT_THAT(volleysOver(210), testing::ElementsAre(Pair(127, 1), Pair(132, 1), Pair(202, 1), Pair(207, 1)));
  clearField();
  send(normalEnemyPrefab[enemy::Fairy], 11, 2);
  EXPECT_THAT(volleysOver(400), testing::ElementsAre(Pair(90, 20), Pair(180, 20)));
  clearField();
  send(eliteEnemyPrefab[1], 2);
  // Three volleys of twelve, two frames apart, and the next group begins 44 frames after the
  // first. The run of 46 frames ends before that group's second volley.
  EXPECT_THAT(volleysOver(46), testing::ElementsAre(Pair(0, 12), Pair(2, 12), Pair(4, 12), Pair(44, 12)));
}

TEST_F(Enemies, AWeakWispBurstsWithoutADrop) {
  const Handle<enparam> wisp = &send(normalEnemyPrefab[enemy::Wisp], 21);
  battle.run(100);
  wisp->hp = 99;
  battle.run(1);
  EXPECT_FALSE(wisp);
  // It leaves eight bullets behind instead of an item, and the score of 0 below shows that nothing
  // was credited.
  EXPECT_THAT(battle.bullets(), testing::AllOf(SizeIs(8), testing::Each(testing::Field(&basis::id, 1))));
  EXPECT_EQ(ps.L_score, 0);
}

TEST_F(Enemies, SurviveAtZeroAndDropOnlyOnce) {
  // The boost makes at least one drop certain, so that none at all would show as a failure.
  ps.C_isRew = true;
  const Handle<enparam> victim = &send(normalEnemyPrefab[enemy::Fairy], 1);
  battle.run(100);
  // The shots appear on top of the enemy and all strike in the one frame that follows. The enemy
  // must still be there when this is called, since its position is read for each shot.
  const auto hitWith = [&](int shots) {
    while (shots-- > 0) spawnAt<pshot0>(victim->position());
    battle.run(1);
  };
  hitWith(5);
  ASSERT_TRUE(victim);
  // Far more hits in one frame than are needed, which would multiply the drop if each of them gave
  // one.
  hitWith(10);
  EXPECT_FALSE(victim);
  int items = 0;
  for (const auto& [key, count] : ps.C_getItemList) items += count;
  // One to three is what a single boosted roll for a normal enemy gives. The counts are added up
  // because equal items share an entry.
  EXPECT_TRUE(items >= 1 && items <= 3) << items;
}

TEST_F(Enemies, EverySeriesOfEveryWaveFiresAtBothEndsOfTheTiers) {
  // Pairs that occur in several waves are tried once for each tier. They are sorted by kind, so a
  // picture is taken when the kind changes and not for each series.
  std::set<std::pair<int, int>> kinds;
  for (const auto& preset : enemy::normalEnemyPreset)
    for (const auto& entry : preset) kinds.emplace(entry.kind, entry.series);
  // Drops whatever was logged during the setup, so that the check at the end speaks of these
  // enemies alone.
  battle.messages.clear();
  for (const int tier : {0, 7}) {
    int photographed = 0;
    for (const auto& [kind, series] : kinds) {
      // Several, since some fall wherever they like and may miss the field.
      for (int i = 0; i < 6; ++i) send(normalEnemyPrefab[kind], series, tier).hp = 1;
      EXPECT_TRUE(battle.runUntil([] { return !BattleDriver::bullets().empty(); }, 400))
          << kind << " " << series;
      battle.run(30);
      if (std::exchange(photographed, kind) != kind)
        battle.photograph(fmt::format("enemy{}-tier{}", kind, tier));
      clearField();
    }
  }
  EXPECT_THAT(battle.messages, testing::IsEmpty());
}

TEST_F(Enemies, BulletsFlashAsTheyAppearEvenIntoAClear) {
  const BulletTemplate petal = small({.sprite = "bullets/petal_pink", .scale = 0.5f});
  for (const bool effects : {true, false}) {
    for (const bool clearing : {false, true}) {
      SCOPED_TRACE(fmt::format("effects {} clearing {}", effects, clearing));
      ps.C_config[Config::VisualEffects] = effects;
      // Any value above 0 means that bullets are being cleared. The new bullet is then gone after
      // one frame, yet its flash must still appear when effects are on.
      ps.bossShotDelete = clearing ? 5 : 0;
      const Handle<basis> bullet = &battle.fire(petal, {.scale = 0.5f});
      battle.run(1);
      EXPECT_EQ(static_cast<bool>(bullet), !clearing);
      const std::vector<shotEffect*> flashes = scene().all<shotEffect>();
      ASSERT_THAT(flashes, SizeIs(effects ? 1 : 0));
      if (effects) {
        EXPECT_EQ(flashes[0]->picture->name, "bullets/petal_pink");
        // The flash starts at 1.5 times the bullet's scale, 0.75 here, and may have lost a
        // sixteenth of that, about 0.047, in the frame just run.
        EXPECT_NEAR(flashes[0]->ScaleX, 1.5f * 0.5f, 1.5f * 0.5f / 16 + 1e-4f) << "at most one frame shrunk";
      }
      // The next round counts flashes again, so none may be left over from this one.
      for (shotEffect* flash : flashes) flash->destroy();
      clearField();
    }
  }
}

TEST_F(Enemies, EveryMidBossTakesItsPostAndFires) {
  for (const int tier : {0, 7}) {
    // Starts at 1, so entry 0 of the table is not sent.
    for (std::size_t kind = 1; kind < eliteEnemyPrefab.size(); ++kind) {
      const enparam& elite = send(eliteEnemyPrefab[kind], 1, tier);
      battle.run(310);
      // From (12, 3) it must have come down a little and stayed in the right half. This is read
      // before `clearField`, which destroys the enemy that the reference stands for.
      EXPECT_TRUE(elite.X > 0 && elite.Y < 2.5f);
      EXPECT_GT(battle.bullets().size(), 20u) << kind;
      battle.photograph(fmt::format("elite{}-tier{}", kind, tier));
      clearField();
    }
  }
}

}  // namespace
}  // namespace pelka
