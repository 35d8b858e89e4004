/*
 * Drives a whole game from a test, frame by frame and without a window. Touches and typing are
 * posted as input events, and stepping the runtime lets the game see them. Buttons are looked up
 * in the live scene and count only if a finger at their centre would reach them, so press() cannot
 * tap what a player could not. Log errors gather in `errors` from before the first start until the
 * destructor checks them. The inspection helpers go through the same visible widgets at several
 * screen shapes.
 */
#include "support/game_driver.h"

#include <cstdlib>

#include "core/util.h"
#include "platform/desktop/window.h"
#include "platform/text/utf8.h"

namespace pelka {
namespace {

using Phase = Touch::Phase;

Vec2 onScreen(Vec2 point) { return runtime().screen().layoutToScreen()(point); }
Rect visibleArea() { return Rect::around({}, runtime().screen().visibleLayout()); }

// Judges by the centre alone: it must lie inside the visible area and inside each ancestor that
// clips its children. The centre is taken back into the ancestor's own coordinates, where its box
// lies around zero.
bool isInView(const Widget& widget) {
  const Vec2 centre = GameDriver::centreOf(widget);
  for (const Widget* above = widget.parentWidget(); above; above = above->parentWidget())
    if (above->clipsChildren && !Rect::around({}, above->extent()).contains(above->toLayout().undo(centre)))
      return false;
  return widget.isShown() && visibleArea().contains(centre);
}

bool isWithinReach(const Button& button) {
  if (!isInView(button)) return false;
  // The topmost widget at the centre may be a part of the button, such as its label, so the search
  // climbs to the nearest button. If that is another one, this button is covered.
  const Widget* hit = Pointers::widgetAt(onScreen(GameDriver::centreOf(button)));
  while (hit && hit != &button && !dynamic_cast<const Button*>(hit)) hit = hit->parentWidget();
  return hit == &button;
}

// Joins the texts of the object and its active descendants, parents before children, with nothing
// between them.
std::string labelOf(const Object& object) {
  const auto* text = dynamic_cast<const Text*>(&object);
  std::string label = text ? text->plainText() : "";
  for (const Object* child : object.children())
    if (child->active) label += labelOf(*child);
  return label;
}

void inspectText(const Text& text) {
  SCOPED_TRACE(text.text());
  std::u32string characters = decodeUtf8(text.plainText());
  // Control characters are taken out first, so that the count can be compared with the letters
  // laid out.
  std::erase_if(characters, isControl);
  const SetText& set = text.layout();
  EXPECT_EQ(set.letters.size(), characters.size()) << "the text is cut off";
  EXPECT_TRUE(std::ranges::all_of(characters, [](char32_t c) { return runtime().fonts().has(c); }))
      << "no glyph";
  EXPECT_TRUE(std::ranges::all_of(set.letters, [](const auto& letter) { return letter.style.size >= 17.5f; }))
      << "the text is too small";
}

void inspectButton(const Button& button) {
  SCOPED_TRACE("the button " + button.name + labelOf(button));
  EXPECT_GE(std::min(button.extent().x, button.extent().y), 72);
  EXPECT_TRUE(button.clicked || button.pressed || !button.interactable) << "it is bound to nothing";
  bool scrolls = false;
  // The walk starts at the button itself. Inside anything that clips, a button may be partly out
  // of view, since it can be scrolled there.
  for (const Widget* above = &button; above; above = above->parentWidget()) scrolls |= above->clipsChildren;
  const Rect bounds = button.toLayout().bounds(Rect::around({}, button.extent()));
  // One pixel of slack on each side keeps rounding from failing a button that touches the edge.
  const Rect screen = visibleArea().grown({1, 1});
  EXPECT_TRUE(scrolls || (screen.contains(bounds.min) && screen.contains(bounds.max)))
      << "it is partly off screen";
}

}  // namespace

GameDriver::GameDriver() : GameDriver(Setup{}) {}

GameDriver::GameDriver(Setup setup)
    : setup_(std::move(setup)), log_([this](Severity severity, std::string_view text) {
        (severity == Severity::Error ? errors : messages).emplace_back(text);
      }) {
  // The log is already redirected here, so errors during the start are caught too.
  restart();
}

GameDriver::~GameDriver() { EXPECT_THAT(errors, testing::IsEmpty()); }

void GameDriver::restart() {
  // The old runtime is gone before anything for the new one is made. The store, the audio record
  // and the clock belong to the driver and carry over.
  runtime_.reset();
  runtime_.emplace(assetFolder(),
                   Services{.store = store,
                            .http = setup_.http,
                            .audio = audio,
                            .clock = [this] { return now; },
                            .random = Random{setup_.seed}},
                   Screen{setup_.screen});
  installGame(*runtime_, setup_.options);
  if (!store->values.empty()) Util::saveData(SaveOp::Load);
}

void GameDriver::run(int frames) {
  while (frames-- > 0) runtime().step();
}

bool GameDriver::runUntil(const std::function<bool()>& condition, int mostFrames) {
  // The condition is tested before each step and once after the last, so one that already holds
  // costs no frame, and a limit of 0 still tests once.
  while (!condition()) {
    if (mostFrames-- <= 0) return false;
    runtime().step();
  }
  return true;
}

bool GameDriver::runUntilScene(std::string_view sceneName, int mostFrames) {
  return runUntil([&] { return runtime().isSceneLoaded(sceneName); }, mostFrames);
}

void GameDriver::touch(Phase phase, Vec2 point, int finger) {
  runtime().input().post(Touch{finger, phase, onScreen(point)});
}

void GameDriver::tap(Vec2 point) {
  touch(Phase::Began, point);
  touch(Phase::Ended, point);
  run(2);
}

void GameDriver::drag(Vec2 from, Vec2 to) {
  touch(Phase::Began, from);
  // One frame passes before each move, so the game sees the finger on its way: from 0 to 200 it is
  // at 50, 100, 150 and 200.
  for (const float part : {0.25f, 0.5f, 0.75f, 1.f}) {
    run(1);
    touch(Phase::Moved, lerp(from, to, part));
  }
  run(20);
  touch(Phase::Ended, to);
  run(1);
}

void GameDriver::type(std::string text) {
  runtime().input().post(Typing{Typing::Kind::Text, std::move(text)});
  run(1);
}

void GameDriver::press(std::string_view nameOrLabel) {
  // Starts far away, so that the first sighting never counts as rest. The button must then be
  // found within one pixel of its last place, or a tap could miss one that is still sliding in.
  Vec2 last{1e6, 1e6};
  const auto isAtRest = [&] {
    const Button* found = button(nameOrLabel);
    return found && length(std::exchange(last, centreOf(*found)) - centreOf(*found)) < 1;
  };
  // FAIL() leaves only this function, without a tap; the calling test goes on.
  if (!runUntil(isAtRest, 120)) FAIL() << "no button \"" << nameOrLabel << "\" is within reach";
  tap(last);
}

// An exact match is returned at once, even after a partial one: "Start" beats an earlier "Start
// again". Among partial matches the first within reach is kept. Null if there is none.
Button* GameDriver::button(std::string_view nameOrLabel) {
  Button* similar = nullptr;
  for (Button* candidate : scene().all<Button>()) {
    if (!candidate->activeInScene()) continue;
    const std::string label = labelOf(*candidate);
    const bool exact = candidate->name == nameOrLabel || label == nameOrLabel;
    if (!exact && (similar || label.find(nameOrLabel) == label.npos)) continue;
    if (!isWithinReach(*candidate)) continue;
    if (exact) return candidate;
    similar = candidate;
  }
  return similar;
}

std::vector<Button*> GameDriver::buttonsWithinReach() {
  std::vector<Button*> buttons = scene().all<Button>();
  std::erase_if(buttons, [](const Button* candidate) { return !isWithinReach(*candidate); });
  return buttons;
}

bool GameDriver::sees(std::string_view words) {
  return std::ranges::any_of(scene().all<Text>(), [&](const Text* text) {
    return isInView(*text) && text->plainText().find(words) != std::string::npos;
  });
}

Vec2 GameDriver::pointOfWorld(Vec2 worldPoint) {
  const Screen& screen = runtime().screen();
  // The camera gives screen pixels, which are taken back to the layout points that touch()
  // expects.
  return screen.layoutToScreen().undo(scene().camera.worldToScreen(screen)(worldPoint));
}

void GameDriver::inspect(const std::string& name) {
  const Vec2 before = runtime().screen().size;
  for (const auto& [shape, size] :
       {std::pair{"4x3", Vec2{1280, 960}}, {"16x9", {1280, 720}}, {"20x9", {1600, 720}}}) {
    SCOPED_TRACE(name + " at " + shape);
    runtime().resize(size);
    for (const Text* text : scene().all<Text>())
      if (isInView(*text)) inspectText(*text);
    for (const Button* reachable : buttonsWithinReach()) inspectButton(*reachable);
    photograph(name + "-" + shape);
  }
  // The checks above do not end the function when they fail, so the test gets its own screen size
  // back.
  runtime().resize(before);
}

void GameDriver::photograph(const std::string& name) {
  // Built even when no picture is wanted, so that each inspection also exercises the drawing code
  // up to this point.
  runtime().buildDrawList();
  const char* folder = std::getenv("PELKA_PICTURES");
  if (!folder) return;
  std::filesystem::create_directories(folder);
  Window({.size = runtime().screen().size, .offscreen = true})
      .savePng(runtime(), std::filesystem::path(folder) / (name + ".png"));
}

}  // namespace pelka
