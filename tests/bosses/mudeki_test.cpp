/*
 * Drives a fight that opens with a picture quiz and goes on to coins, gears and lasers. The quiz
 * helpers read the images in the scene, as a player would, and answer by moving the tank left or
 * right. They are static and work on the scene and on ps, so a plain BossFight can use them too,
 * but one has to exist first. Tests of the later phases empty the volley after entering the phase,
 * so that the tank's own shots don't disturb the counts.
 */
#include <fmt/core.h>

#include "battle/player_shots.h"
#include "bosses/mudeki_panel.h"
#include "core/tables/enemy.h"
#include "core/util.h"
#include "platform/ui/pointers.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// This boss lifts the lock that would otherwise hold the tank's fire.
void emptyVolleys() { ps.P_shotnumber = 0; }

/// Plays the quiz from what is on the screen.
class Quiz : public BossFight {
 public:
  explicit Quiz(int tier, Vec2 screen = Screen::layoutSize) : BossFight(BossId::mudeki, tier, screen) {
    ps.S_permission[Lock::Volley] = 0;
    enterPhase(0);
  }

  static std::vector<Image*> shown(std::string_view look) {
    std::vector<Image*> found = scene().all<Image>();
    // The order of the tests matters: the picture may be null, and its name is read only once that
    // is ruled out.
    std::erase_if(found, [&](const Image* image) {
      return !image->isShown() || !image->picture || image->picture->name.find(look) == std::string::npos;
    });
    return found;
  }

  static Image& awaitSilhouette() {
    // The colour test skips a figure that has already been revealed, because a silhouette loses
    // its tint when the answer is due. Without it, a call made straight after a verdict could
    // return the old question's figure.
    EXPECT_TRUE(runUntil([] { return !shown("STCH").empty() && shown("STCH")[0]->color != Color{}; }, 300));
    return *shown("STCH").at(0);
  }

  /// Stands under the right or the wrong portrait until the verdict.
  static void answer(bool rightly) {
    // The part of the silhouette's name after the last slash also names the matching portrait,
    // which is how the right side is found.
    const std::string& figure = awaitSilhouette().picture->name;
    const Image& portrait = *shown(fmt::format("TACH/i{}_0", figure.substr(figure.rfind('/') + 1))).at(0);
    // Left is -2. A portrait on the left with a right answer wanted gives true == true, so -2;
    // with a wrong one wanted it gives true == false, so 2.
    ps.tankX = (centreOf(portrait).x < 0) == rightly ? -2 : 2;
    EXPECT_TRUE(runUntil([] { return !shown("mark_").empty(); }, 310));
    EXPECT_THAT(shown(rightly ? "mark_right" : "mark_wrong"), SizeIs(1));
    // The product is positive only when the mark and the tank are on the same side of the middle.
    EXPECT_GT(centreOf(*shown("mark_").at(0)).x * ps.tankX, 0);
  }
};

TEST(Mudeki, OnlyRightAnswersEndTheQuizAndFreeTheVolley) {
  for (const auto& [tier, needed] : {std::pair{0, 3}, {7, 7}}) {
    Quiz quiz(tier);
    quiz.answer(false);
    EXPECT_EQ(ps.bossHP, ps.bossHPmax);
    for (int i = 0; i < needed; ++i) {
      ASSERT_GE(Util::getBossHp(), 75);
      // No shot may appear while questions remain, although the constructor set the volley lock to
      // zero.
      ASSERT_THAT(scene().all<pshot0>(), IsEmpty());
      quiz.answer(true);
    }
    EXPECT_LT(Util::getBossHp(), 75);
    quiz.run(35);
    EXPECT_THAT(quiz.bullets("blast_big"), SizeIs(1));
    quiz.photograph("quiz-right");
    EXPECT_TRUE(quiz.runUntil([] { return !scene().all<pshot0>().empty(); }, 60));
    quiz.run(200);
    EXPECT_THAT(quiz.bullets("blast"), IsEmpty());
    EXPECT_THAT(quiz.shown("mudeki/"), IsEmpty());
  }
}

TEST(Mudeki, QuizGoesOnAtExactlyThreeQuarters) {
  Quiz quiz(0);
  ps.bossHPmax = 4000;
  // 3000 of 4000 is exactly 75 percent, the edge at which a question must still be asked and still
  // cost the boss health.
  ps.bossHP = 3000;
  quiz.answer(true);
  EXPECT_LT(ps.bossHP, 3000);
}

TEST(Mudeki, TimeRunsOutWithTheBarAndTheMiddleCountsAsTheRight) {
  Quiz quiz(0);
  ps.tankX = 0;
  quiz.run(179);
  const Image& bar = *quiz.shown("track_fill").back();
  EXPECT_NEAR(bar.size.x, 198.3, 0.1);
  EXPECT_NE(quiz.shown("TACH").at(0)->color, Color{});
  EXPECT_EQ(quiz.shown("TACH").at(1)->color, Color{});
  // This makes 297 frames. The tint goes on the 298th, and the bar is empty and the mark shown on
  // the 299th.
  quiz.run(118);
  EXPECT_NE(quiz.shown("STCH").at(0)->color, Color{});
  quiz.run(1);
  EXPECT_EQ(quiz.shown("STCH").at(0)->color, Color{});
  quiz.run(1);
  EXPECT_LE(bar.size.x, 0);
  EXPECT_GT(quiz.centreOf(*quiz.shown("mark_").at(0)).x, 0);
}

TEST(Mudeki, OnlyTheFirstWrongAnswerSparesTheTank) {
  Quiz quiz(0);
  for (const bool first : {true, false}) {
    // With one hit point left, a single harmful piece ends the battle, so the state tells whether
    // the junk could hurt.
    ps.P_nowhp = 1;
    quiz.answer(false);
    const std::vector<basis*> junk = quiz.bullets("junk");
    ASSERT_THAT(junk, SizeIs(50));
    junk[0]->setPosition(tankPoint());
    quiz.run(3);
    ASSERT_EQ(ps.S_attr == BattleState::Clashed, !first);
    // The second wrong answer has cost the tank the battle, so there is nothing left to run.
    if (!first) break;

    const Handle<basis> piece = junk[1];
    piece->setPosition({-ps.tankX, 3});
    // A rising speed below the middle of the field shows that the piece has bounced off the
    // ground.
    EXPECT_TRUE(quiz.runUntil([&] { return piece->Y < 0 && piece->VY > 0; }, 120));
    quiz.photograph("quiz-wrong");
    // The old junk must be gone, or the next round's count of 50 would include it.
    EXPECT_TRUE(quiz.runUntil([&] { return quiz.bullets("junk").empty(); }, 200));
  }
}

TEST(Mudeki, EveryQuestionIsInViewAndLetsTouchesThrough) {
  for (const Vec2 screen : {Vec2{1280, 960}, Vec2{1600, 720}}) {
    Quiz quiz(7, screen);
    quiz.run(70);
    const Rect view = Rect::around({}, runtime().screen().visibleLayout());
    for (const Image* image : quiz.shown("")) {
      const Rect bounds = image->toLayout().bounds(Rect::around({}, image->extent()));
      // Climbs through the parents to find out whether the image belongs to the quiz; other images
      // are passed over.
      const Widget* above = image;
      while (above && !dynamic_cast<const mudeki0*>(above)) above = above->parentWidget();
      if (!above) continue;
      EXPECT_EQ(bounds.intersection(view), bounds) << image->picture->name;
      EXPECT_EQ(Pointers::widgetAt(runtime().screen().layoutToScreen()(bounds.centre())), nullptr);
    }
  }

  Quiz quiz(7);
  std::set<std::string> seen;
  for (int asked = 0; asked < 60 && seen.size() < 8; ++asked) {
    const bool isNew = seen.insert(quiz.awaitSilhouette().picture->name).second;
    // The silhouette keeps its tint for well over 90 frames, so answer() below still finds the
    // same question.
    quiz.run(90);
    if (isNew) quiz.inspect(fmt::format("quiz{}", seen.size()));
    quiz.answer(true);
    // Refilling the health keeps the quiz from ending before all eight figures have turned up.
    ps.bossHP = ps.bossHPmax;
  }
  EXPECT_THAT(seen, SizeIs(8));
}

TEST(Mudeki, NoQuestionWaitsForItsGlyphs) {
  BossFight fight(BossId::mudeki, 7);
  ASSERT_TRUE(fight.runUntil([&] { return fight.audio->timesPlayed(Sfx::Caption) == 1; }, 200));
  // Drops the changes made up to the caption, so that the last check sees only those caused by the
  // questions.
  runtime().fonts().takeChanges();
  ASSERT_EQ(fight.audio->timesPlayed(Sfx::QuizQuestion), 0);
  // Tier 7 takes seven right answers, so five leave the quiz still running.
  for (int i = 0; i < 5; ++i) Quiz::answer(true);
  EXPECT_THAT(runtime().fonts().takeChanges(), IsEmpty());
}

TEST(Mudeki, OnlyTheAimedCoinIsRealAndRainFollowsTheVolley) {
  BossFight fight(BossId::mudeki, 0);
  fight.enterPhase(1);
  emptyVolleys();
  fight.run(49);
  EXPECT_THAT(fight.bullets("orb"), SizeIs(30));
  EXPECT_THAT(fight.bullets("petal"), IsEmpty());
  fight.run(25);
  const std::size_t drops = fight.bullets("petal").size();
  EXPECT_GT(drops, 0U);
  fight.run(26);
  fight.photograph("mudeki-coins");
  fight.run(32);
  // The same number as 58 frames earlier means that no more rain was added and none has left.
  EXPECT_THAT(fight.bullets("petal"), SizeIs(drops));
  ASSERT_THAT(fight.bullets("coin"), SizeIs(1));
  EXPECT_EQ(fight.bullets("coin")[0]->color.a, 1);
  EXPECT_TRUE(fight.runUntil([&] { return fight.audio->timesPlayed(Sfx::TankHeavyHit) > 0; }, 120));
}

TEST(Mudeki, GearsComeBackFaster) {
  BossFight fight(BossId::mudeki, 0);
  fight.enterPhase(2);
  emptyVolleys();
  ASSERT_THAT(fight.bullets("gear"), SizeIs(16));
  const Handle<basis> gear = fight.bullets("gear").at(0);
  fight.run(31);
  EXPECT_NEAR(gear->VX, 0.1, 1e-4);
  fight.run(100);
  // The sign has turned and the speed is 25 times what it was on the way out.
  EXPECT_FLOAT_EQ(gear->VX, -2.5f);
}

TEST(Mudeki, LasersHarmOnlyWhileTheyFireAndTurnEachWayInTurn) {
  for (const auto& [tier, width, endsAt] : {std::tuple{0, 0.8f, 180}, {7, 1.5f, 225}}) {
    BossFight fight(BossId::mudeki, tier);
    fight.enterPhase(2);
    emptyVolleys();
    for (const float sense : {1.f, -1.f}) {
      const auto haveJustCome = [] {
        const std::vector<basis*> lasers = BossFight::bullets("laser");
        // A width of 0.1 marks a laser on its first frame, which makes age 1 below the frame after
        // it appeared.
        return !lasers.empty() && lasers.back()->ScaleX == 0.1f;
      };
      ASSERT_TRUE(fight.runUntil(haveJustCome, 100));
      const Handle<basis> laser = fight.bullets("laser").rbegin()[7];  // The one that is aimed.
      const float start = laser->angle;
      for (int age = 1; age <= endsAt + 1; ++age) {
        // Keeps the tank on the beam's line at its own height as the beam turns. At -90 degrees
        // the cosine is 0 and the tank stands right under the boss.
        ps.tankX = ps.bossX + (ps.tankY - ps.bossY) * cosDeg(laser->angle) / sinDeg(laser->angle);
        fight.run(1);
        ASSERT_EQ(laser->collider.enabled, age >= 130 && age <= endsAt) << "at " << age;
      }
      EXPECT_NEAR(laser->ScaleY, width * 39 / 40 - 0.05, 1e-4);
      // At tier 0 the turn is 0.8 / 3 * 49, about 13 degrees; at tier 7 it is 0.5 * 94 = 47.
      EXPECT_NEAR(laser->angle - start, sense * width / 3 * static_cast<float>(endsAt - 131), 0.01);
    }
    EXPECT_GT(fight.audio->timesPlayed(Sfx::TankHeavyHit), 0);
  }
}

}  // namespace
}  // namespace pelka
