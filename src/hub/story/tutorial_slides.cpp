/*
 * Builds the tutorial's slides as small looping scenes. tutorialSlides pairs each heading and text
 * with a show function, which receives a stage widget and fills it from back to front, so the
 * order of the calls decides what covers what. Movement comes from Loop objects added to the
 * stage. They take their phase from the shared real-time clock instead of keeping their own, so
 * loops of equal period stay in step, and the scenes rely on this to make a flash coincide with an
 * arriving shot.
 */
#include "hub/story/tutorial_slides.h"

namespace pelka {
namespace {

constexpr float roadY = -90, controlsY = -140;
// Measured at scale 1, so it has to be multiplied by the tank's scale.
constexpr float tankRestsBelowCentre = 69;

/// Repeats a motion, which is told how far its round has come, from 0 to 1.
class Loop : public Object {
 public:
  Loop(float period, std::function<void(float)> motion) : period_(period), motion_(std::move(motion)) {}

 protected:
  // Applies the motion at once, so that nothing is seen in its unmoved state before the first
  // step.
  void setUp() override { step(); }
  // With a period of 4, a clock at 10 s gives fmod(2.5, 1) = 0.5, half way through the round.
  void step() override { motion_(static_cast<float>(std::fmod(frameClock.realTime / period_, 1))); }

 private:
  float period_;
  std::function<void(float)> motion_;
};

Image& put(Widget& parent, std::string_view picture, Vec2 at = {}, float scale = 1) {
  Image& image = ui::image(parent, {at.x, at.y}, picture);
  image.setScale(scale);
  return image;
}

void addTag(Widget& stage, Vec2 at, float width, std::string text) {
  ui::label(ui::image(stage, {at.x, at.y, width, 46}, "ui/card"), Place::filling(8, 4), std::move(text),
            {.size = 22});
}

/// Sends `count` evenly spaced copies of a picture that points up along a line, over and over.
void addStream(Widget& stage, std::string_view picture, Vec2 from, Vec2 to, int count, float period) {
  for (int i = 0; i < count; ++i) {
    Image& copy = put(stage, picture);
    // The picture already points up, which is 90 degrees, so only the difference is turned.
    copy.Angle = angleOf(to - from) - 90;
    // `copy` is a reference, so the capture refers to the image itself and outlives this pass of
    // the for loop; `i` and the end points are copied.
    stage.add<Loop>(period, [=, &copy](float round) {
      // Each copy covers only its own share of the line. With 4 copies, copy 1 runs from 0.25 to
      // 0.5 and then jumps back to where copy 0 has just arrived, so the stream looks unbroken.
      const float way = (round + static_cast<float>(i)) / static_cast<float>(count);
      copy.setPosition(lerp(from, to, way));
    });
  }
}

/// Flashes at the start of each round and fades.
void addFlash(Widget& stage, std::string_view picture, Vec2 at, float scale, float period) {
  Image& flash = put(stage, picture, at);
  stage.add<Loop>(period, [&flash, scale](float round) {
    // Grows from 0.7 to 1.2 times `scale` while the opacity falls to 0.
    flash.setScale(scale * (0.7f + 0.5f * round));
    flash.opacity = 1 - round * round;
  });
}

struct Tank {
  Widget& body;
  Vec2 muzzle;
};

Tank addTank(Widget& stage, float x, Vec2 target, float scale = 0.8f) {
  constexpr float barrelLength = 125;
  // Raises the centre so that a tank of any scale stands on the road: at 0.8 it lies at -90 + 55.2
  // = -34.8.
  const Vec2 centre{x, roadY + tankRestsBelowCentre * scale};
  const float aim = angleOf(target - centre);
  auto& body = stage.add<Widget>(Place{centre.x, centre.y});
  body.setScale(scale);
  // The barrel goes in before the hull, which then covers its inner end.
  put(body, "tank/barrel").Angle = aim;
  put(body, "tank/hull");
  // The muzzle is given in the stage's coordinates, where the body's scale does not apply, so the
  // barrel length is scaled here.
  return {body, centre + polar(aim, barrelLength * scale)};
}

void addShots(Widget& stage, Vec2 from, Vec2 to) {
  constexpr float spacing = 60;
  // A line of 250 units gets 4 shots. The minimum of 1 keeps a shot on lines shorter than the
  // spacing.
  addStream(stage, "effects/shot", from, to, std::max(toInt(length(to - from) / spacing), 1), 0.2f);
}

void showMoving(Widget& stage) {
  put(stage, "tutorial/road");
  Widget& tank = addTank(stage, 0, {200, 80}).body;
  put(stage, "tutorial/arrow", {-290, -30}).ScaleX = -1;
  put(stage, "tutorial/arrow", {290, -30});

  Widget& stick = put(stage, "hud/stick_base", {-250, controlsY + 8}, 0.8f);
  Widget& knob = put(stick, "hud/stick_knob");
  put(knob, "tutorial/hand", {0, 8}).Angle = 22;
  stage.add<Loop>(4.f, [&tank, &knob](float round) {
    // The knob follows the cosine and the tank the sine, so the stick shows the tank's speed, not
    // its place: at round 0 the knob is far right while the tank passes the middle, and at 0.25
    // the knob is centred while the tank stands at 120.
    knob.X = 100 * cosDeg(360 * round);
    tank.X = 120 * sinDeg(360 * round);
  });

  ui::label(stage, {200, controlsY + 6, 140, 40}, "キーボードは", ui::outlined(20));
  put(ui::image(stage, {300, controlsY + 6, 52, 52}, "ui/card"), "ui/icon_left", {}, 0.7f);
  put(ui::image(stage, {358, controlsY + 6, 52, 52}, "ui/card"), "ui/icon_right", {}, 0.7f);
}

void showAiming(Widget& stage) {
  constexpr Vec2 target{170, 85};
  put(stage, "tutorial/road");
  put(stage, "enemies/fairy1", target + Vec2{14, 8});
  put(stage, "enemies/crow", {330, 125}, 0.75f);
  addShots(stage, addTank(stage, -240, target).muzzle, target);
  addFlash(stage, "effects/shock_ring", target, 0.4f, 1);
  put(stage, "hud/cursor", target);
  put(stage, "tutorial/hand", target + Vec2{12, -20});
  addTag(stage, {290, -40}, 140, "タップ！");
}

void showDamage(Widget& stage) {
  constexpr Vec2 enemy{290, 110};
  constexpr float period = 0.8f;
  put(stage, "tutorial/road");
  Widget& tank = addTank(stage, -110, {200, -10}, 1.15f).body;
  put(tank, "hud/hit_circle", {}, 0.7f);
  Text& hitPoints = ui::label(tank, {0, 0, 80, 36}, "", ui::outlined(24));
  constexpr int hitsShown = 5;
  // One round lasts as long as five rounds of the orbs, 4 s, so the number falls in time with the
  // hits. At 0.44 of the round two hits have counted and it reads 100 - 30 = 70.
  stage.add<Loop>(hitsShown * period, [&hitPoints](float round) {
    hitPoints.setText(std::to_string(100 - 15 * toInt(round * hitsShown)));
  });

  // The orbs end 44 units from the tank's centre, on the side facing the enemy.
  const Vec2 impact = tank.position() + polar(angleOf(enemy - tank.position()), 44);
  addStream(stage, "bullets/orb_pink", enemy, impact, 4, period);
  // Shares the orbs' period: one orb reaches the impact point exactly when a round starts over,
  // which is when the spark is brightest.
  addFlash(stage, "effects/spark", impact, 1, period);
  put(stage, "enemies/wisp", enemy);
  addTag(stage, {-110, controlsY}, 340, "<color=#c92a4b>赤いサークル</color>だけ守ればＯＫ");
}

void showCancelling(Widget& stage) {
  constexpr Vec2 clash{10, 100}, ball{180, -20};
  put(stage, "tutorial/road");
  // One tank fires at two targets here, so the barrel points midway between them, at (95, 40).
  const Vec2 muzzle = addTank(stage, -290, lerp(clash, ball, 0.5f)).muzzle;
  addShots(stage, muzzle, clash);
  addStream(stage, "bullets/petal_orange", {280, 130}, clash, 4, 0.6f);
  addFlash(stage, "effects/cancel", clash, 2, 0.6f);
  put(stage, "enemies/fairy2", {300, 125}, 0.9f);
  addTag(stage, {-130, 135}, 160, "打ち消せる！");

  // These shots stop short of the ball's centre, and the spark below uses their period of 0.2 s to
  // flash on each arrival.
  addShots(stage, muzzle, ball - Vec2{66, 0});
  Image& heavy = put(stage, "bullets/iron_ball", ball, 0.6f);
  stage.add<Loop>(5.f, [&heavy](float round) { heavy.Angle = 360 * round; });
  addFlash(stage, "effects/spark", ball - Vec2{70, 0}, 0.7f, 0.2f);
  addTag(stage, {ball.x, controlsY}, 240, "大きな弾は手ごわい");
}

/// The five stages of a run, with the boss's at the end.
void addRoute(Widget& stage) {
  constexpr int stages = 5;
  // Centres the row on the stage: the stops lie at -220, -110, 0, 110 and 220.
  constexpr float gap = 110, firstX = -gap * (stages - 1) / 2;
  ui::image(stage, {0, controlsY, gap * (stages - 1), 22}, "ui/track_fill");
  for (int number = 1; number <= stages; ++number) {
    const bool isBoss = number == stages;
    Widget& stop = ui::image(stage, {firstX + gap * static_cast<float>(number - 1), controlsY, 54, 54},
                             "hud/marker_frame");
    ui::label(stop, Place::filling(), std::to_string(number),
              {.size = 26, .color = isBoss ? ui::red : ui::plum});
    if (isBoss) ui::label(stop, {80, 0, 100, 40}, "ボス！", ui::outlined(26));
  }
}

void showBoss(Widget& stage) {
  constexpr Vec2 boss{230, 45};
  put(stage, "tutorial/road");
  put(stage, "effects/aura", boss, 0.95f);
  for (const float angle : {160.f, 176.f, 192.f})
    addStream(stage, "bullets/petal_orange", boss, boss + polar(angle, 400), 5, 0.7f);
  addShots(stage, addTank(stage, -290, boss).muzzle, boss);
  // Added after the petals and shots, so the figure hides the point where they start and end.
  put(stage, "bosses/gusara/figure", boss, 0.6f);
  addRoute(stage);
}

void showReady(Widget& stage) {
  put(stage, "tutorial/road");
  put(stage, "title/key_art", {0, 18}, 0.72f);
}

}  // namespace

std::vector<ui::Slide> tutorialSlides() {
  // The headings carry their own numbering, so adding, removing or moving a slide means editing
  // these texts too.
  return {
      {"1/5　移動について", "左右方向に移動ができます。\n上下には移動できません。", showMoving},
      {"2/5　ショットについて", "攻撃したい場所をタップすると\nペルカがそこを狙って攻撃します。", showAiming},
      {"3/5　ダメージについて",
       "戦車の赤いサークルに敵の攻撃が\n当たると、ダメージを受けます。\n"
       "戦車の数字が０になると大破し、\nそのステージは失敗となります。",
       showDamage},
      {"4/5　相殺について",
       "敵の攻撃にショットを当てると、\n打ち消し合います。\n強力な攻撃は相殺が難しいこともあります。",
       showCancelling},
      {"5/5　ボスについて",
       "５番目のステージで、とても\n強力なボスが登場します。\n"
       "ボスを倒すと、そのステージは\nクリアになります。",
       showBoss},
      {"   　準備ＯＫ？", "ボタンを押すとゲームスタートです！", showReady}};
}

}  // namespace pelka
