/*
 * Runs small scenes for a set number of frames and checks the order of work within a frame, the
 * lifetime of objects, contacts, drawing and error messages. Several tests use a sprite that
 * writes down the calls it gets, so that a frame can be compared as a list of events. Destroyed
 * objects last until the end of the frame, so a test runs another frame before it counts on their
 * absence.
 */
#include "platform/leak_detection.h"
#include "support/empty_scene.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Events = std::vector<std::string>;
using Objects = EmptyScene;

struct Diarist : Sprite {
  Diarist(std::string who, Events& diary) : events(diary) { name = std::move(who); }
  void setUp() override { events.push_back(name + " set up"); }
  void step() override {
    events.push_back(name + " step");
    // The action is taken out before it is called, so it runs in one step and not in the following
    // ones.
    if (auto action = std::exchange(once, {})) action();
  }
  void onDestroy() override { events.push_back(name + " gone"); }
  void onContactEnter(Sprite& other) override { events.push_back(name + " meets " + other.name); }
  void onContactStay(Sprite& other) override { events.push_back(name + " touches " + other.name); }

  Events& events;
  std::function<void()> once;
};

TEST_F(Objects, AFrameRunsStepsThenRoutinesSetUpsContactsAndRemovals) {
  Events events;
  auto& first = spawn<Diarist>("first", events);
  auto& doomed = spawn<Diarist>("doomed", events);
  first.collider = doomed.collider = Circle{1};
  first.collider.isSensor = true;
  // Out of reach at first: two circles of radius 1 touch only within a distance of 2.
  doomed.X = 5;
  game.run(1);
  first.after(0, [&] { events.emplace_back("routine"); });
  first.once = [&] {
    spawn<Diarist>("new", events).collider = Circle{1};
    doomed.X = 0;
    // It has just been moved onto the sensor, but a destroyed sprite makes no contact, although it
    // is removed only after the contacts.
    doomed.destroy();
  };
  events.clear();
  game.run(1);
  // The new sprite misses this frame's steps but is set up in time for its contacts. Entering and
  // staying are both reported in the first frame of a contact.
  EXPECT_THAT(events, ElementsAre("first step", "doomed step", "routine", "new set up", "first meets new",
                                  "first touches new", "doomed gone"));
  events.clear();
  game.run(1);
  EXPECT_THAT(events, ElementsAre("first step", "new step", "first touches new"));
}

TEST_F(Objects, RoutinesWaitInGameTimeAndDieWithTheirOwner) {
  auto& owner = spawn<Object>();
  auto& child = owner.add<Object>("child");
  const Handle<Object> handle = &child;
  int runs = 0;
  owner.after(0.6f, [&] { ++runs; });
  child.after(2, [&] { ++runs; });

  frameClock.timeScale = 0;
  game.run(100);
  frameClock.timeScale = 0.5f;
  // At half speed a frame adds 1/120 of a second, so 0.6 seconds take 72 frames: these 71 and the
  // one below.
  game.run(71);
  EXPECT_EQ(runs, 0);
  game.run(1);
  EXPECT_EQ(runs, 1);

  owner.destroy();
  EXPECT_TRUE(handle) << "it lasts until the end of the frame";
  // This is 2.5 seconds of game time, enough for the child's routine to have run had it outlived
  // its owner.
  game.run(300);
  EXPECT_FALSE(handle);
  EXPECT_EQ(runs, 1);
}

TEST_F(Objects, OnlyKeptObjectsSurviveASceneChange) {
  // The next scene builds nothing of its own, so whatever is found in it was carried over.
  runtime().addScene("next", [] {});
  auto& kept = spawn<Object>("kept");
  kept.keepAcrossScenes();
  kept.add<Object>("inner");
  const Handle<Object> lost = &spawn<Object>("lost").add<Object>(), oldCanvas = &canvas;
  game.open("next");
  EXPECT_TRUE(scene().find("/objects/kept/inner"));
  EXPECT_FALSE(scene().find("/objects/lost") || lost || oldCanvas);
}

TEST_F(Objects, ContactAreasTurnAndGrowWithTheirSprites) {
  struct Case {
    Collider area;
    Vec2 at, scale;
    float angle;
    bool touches;
  };
  // Against a sensor that is the square from -1 to 1.
  const Box rod{{0.2f, 4}};
  // The first circle is 0.6 * sqrt(2) = 0.85 from the corner (1, 1), within its radius; at 1.8 the
  // distance is 1.13, and only the scale of -2, taken as 2, makes it touch. A width scaled to 0
  // leaves no area. In the last case the turn carries the offset (0, 3) to (-3, 0), which puts the
  // circle at (1, 0).
  for (const Case& c :
       {Case{Circle{1}, {1.6f, 1.6f}, {1, 1}, 0, true}, Case{Circle{1}, {1.8f, 1.8f}, {1, 1}, 0, false},
        Case{Circle{1}, {1.8f, 1.8f}, {-2, 1}, 0, true}, Case{rod, {2.5f, 0}, {1, 1}, 0, false},
        Case{rod, {2.5f, 0}, {1, 1}, 90, true}, Case{rod, {1.3f, 1.3f}, {1, 1}, 45, false},
        Case{rod, {1.3f, 1.3f}, {5, 1}, 45, true}, Case{rod, {0, 0}, {0, 1}, 0, false},
        Case{Circle{0.5f, {0, 3}}, {4, 0}, {1, 1}, 90, true}}) {
    Events events;
    auto& sensor = spawn<Diarist>("sensor", events);
    sensor.collider = Box{{2, 2}};
    sensor.collider.isSensor = true;
    auto& other = spawnAt<Sprite>(c.at);
    other.collider = c.area;
    other.ScaleX = c.scale.x;
    other.ScaleY = c.scale.y;
    other.Angle = c.angle;
    game.run(1);
    // The other sprite has no name, so the event ends after the space.
    EXPECT_EQ(std::ranges::count(events, "sensor meets "), c.touches) << c.at.x << " turned " << c.angle;
    world().destroyChildren();
    game.run(1);
  }
}

TEST_F(Objects, TheGridFindsEveryPairOnce) {
  Events events;
  std::vector<Sprite*> sensors, others;
  for (int i = 0; i < 500; ++i) {
    auto& sprite = spawnAt<Diarist>({randomFloat(-9, 9), randomFloat(-5, 5)}, std::to_string(i), events);
    sprite.collider = Circle{i % 50 == 1 ? 3 : randomFloat(0.05f, 0.5f)};
    sprite.collider.isSensor = i % 4 == 0;
    (i % 4 == 0 ? sensors : others).push_back(&sprite);
  }
  game.run(1);
  // The plain comparison of each sensor with each other sprite is the reference. Pairs of two
  // sensors are not expected, and comparing sorted lists also exposes a pair reported twice.
  Events expected;
  for (const Sprite* a : sensors)
    for (const Sprite* b : others)
      if (length(a->position() - b->position()) <= a->collider.half.x + b->collider.half.x)
        expected.push_back(a->name + " meets " + b->name);
  std::erase_if(events, [](const std::string& event) { return event.find("meets") == event.npos; });
  std::ranges::sort(events);
  std::ranges::sort(expected);
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(events, expected);
}

TEST_F(Objects, SpritesAreDrawnByOrderAndBarsAreCutFromTheRight) {
  // Four units wide with a quarter hidden, the bar ends at x = 1 instead of 2. With 100 pixels to
  // the unit and the centre at 640, that is 740.
  auto& bar = spawn<Sprite>("ui/white", 2, Vec2{4, 1});
  bar.cutoff.hidden = 0.25f;
  spawn<Sprite>("ui/white", 1, Vec2{1, 1});
  // Far outside the view, so it adds no batch.
  spawnAt<Sprite>({50, 0}, "ui/white", 0);
  game.run(1);
  std::vector<float> rightEdges;
  runtime().buildDrawList().forEachBatch(
      [&](const Mesh::Batch& /*batch*/, const Quad* quads) { rightEdges.push_back(quads[0][1].position.x); });
  EXPECT_THAT(rightEdges, testing::Pointwise(testing::FloatNear(0.01f), {690.f, 740.f}));
}

TEST_F(Objects, AMissingPictureIsLoggedOnceByName) {
  spawn<Sprite>("no/such");
  spawn<Sprite>("no/such");
  EXPECT_THAT(std::exchange(game.errors, {}), ElementsAre(HasSubstr("no/such")));
}

TEST_F(Objects, LeakDetectionReportsOnlyWhatIsStillAlive) {
  leak_detection::enable();
  spawn<Object>().destroy();
  spawn<Object>();
  // Lets the destroyed object go before the report is made.
  game.run(1);
  leak_detection::report();
  EXPECT_THAT(std::exchange(game.errors, {}), ElementsAre(HasSubstr("leaked object")));
}

}  // namespace
}  // namespace platform
