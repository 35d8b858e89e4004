/*
 * Turns handmade SDL events into the game's own input and checks which touches and keys a step
 * then sees, and separately how many steps the pacer gives for the time that passes. The event
 * tests send their events through one translator and one Input, which keep their state from step
 * to step, so the calls within a test build on each other.
 */
#include <gmock/gmock.h>

#include "platform/desktop/sdl_events.h"
#include "platform/step_pacer.h"

namespace platform {
namespace {

using Phase = Touch::Phase;

// SDL_MOUSE_TOUCHID as the device marks a finger that SDL made up from the mouse; any other stands
// for a real one.
SDL_Event finger(Uint32 type, SDL_FingerID id, SDL_TouchID device = 7) {
  return {.tfinger = {.type = type, .touchId = device, .fingerId = id, .x = 0.5f, .y = 0.25f}};
}

SDL_Event mouse(Uint32 type, Uint32 device = 0) {
  return {.button = {.type = type, .which = device, .button = SDL_BUTTON_LEFT}};
}

struct Events : testing::Test {
  EventTranslator translator{};
  Input input;

  Events() {
    // The dummy driver lets SDL's video start without a display, and the override priority beats a
    // driver set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  ~Events() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  std::vector<std::pair<int, Phase>> stepWith(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events)
      if (auto translated = translator.translate(event)) input.post(*translated);
    input.advance();
    std::vector<std::pair<int, Phase>> seen;
    for (const Touch& touch : input.touches()) seen.emplace_back(touch.finger, touch.phase);
    return seen;
  }
};

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST_F(Events, FingersAndTheMouseAreTouchesAndSyntheticOnesAreNot) {
  // Finger 900 becomes touch 0 and the mouse touch 1, numbered as they came; the two synthetic
  // events take no number.
  EXPECT_THAT(stepWith({finger(SDL_FINGERDOWN, 900), mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID),
                        mouse(SDL_MOUSEBUTTONDOWN), finger(SDL_FINGERDOWN, 0, SDL_MOUSE_TOUCHID)}),
              ElementsAre(Pair(0, Phase::Began), Pair(1, Phase::Began)));
  EXPECT_THAT(stepWith({finger(SDL_FINGERMOTION, 900)}),
              ElementsAre(Pair(0, Phase::Moved), Pair(1, Phase::Stationary)));
  EXPECT_THAT(stepWith({finger(SDL_FINGERUP, 900), mouse(SDL_MOUSEBUTTONUP)}),
              ElementsAre(Pair(0, Phase::Ended), Pair(1, Phase::Ended)));
  EXPECT_THAT(stepWith({mouse(SDL_MOUSEMOTION)}), IsEmpty());
}

TEST_F(Events, ATapWithinOneStepIsSeenToBeginAndThenToEnd) {
  EXPECT_THAT(stepWith({mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEBUTTONUP)}),
              ElementsAre(Pair(0, Phase::Began)));
  // The lift was held back for this step, so that the tap is not lost.
  EXPECT_THAT(stepWith({}), ElementsAre(Pair(0, Phase::Ended)));
}

TEST_F(Events, LosingFocusLetsGoOfKeysAndTouches) {
  stepWith({finger(SDL_FINGERDOWN, 1),
            {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_LEFT}}}});
  EXPECT_TRUE(input.isHeld(Key::Left));
  EXPECT_THAT(stepWith({{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}}}),
              ElementsAre(Pair(0, Phase::Cancelled)));
  EXPECT_FALSE(input.isHeld(Key::Left));
}

TEST(StepPacer, GivesSixtyStepsASecondOnAnyMonitorAndLittleAfterAStall) {
  for (const int hertz : {30, 60, 75, 144, 240}) {
    StepPacer pacer;
    int steps = 0;
    // At 30 Hz each frame is worth two steps, at 240 Hz a quarter of one; ten seconds must still
    // add up to 600, with no fraction lost.
    for (int frame = 0; frame < 10 * hertz; ++frame) steps += pacer.stepsFor(StepPacer::Seconds{1.0 / hertz});
    EXPECT_EQ(steps, 600) << hertz;
    EXPECT_GT(pacer.untilNextStep().count(), 0);
    // Five seconds would be 300 steps, but a stall is not made up for.
    EXPECT_LE(pacer.stepsFor(StepPacer::Seconds{5}), 4);
  }
}

}  // namespace
}  // namespace platform
