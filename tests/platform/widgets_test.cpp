/*
 * Drives buttons, lists, text fields and text in an empty scene, through input that is posted and
 * then seen when the game runs a step. Most tests add a widget to the canvas, make gestures or
 * type, and compare what the widget reports with what was aimed at it. Positions are measured from
 * the middle of the canvas with y upwards, so an empty position is the centre of a widget placed
 * at 0, 0. The last two tests fill the glyph atlas and watch the fonts' generation to know that it
 * happened.
 */
#include "platform/text/utf8.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text_field.h"
#include "support/empty_scene.h"

namespace platform {
namespace {

using Phase = Touch::Phase;
using Widgets = EmptyScene;

TEST_F(Widgets, AButtonClicksOnlyWhenLiftedOverIt) {
  std::string events;
  auto& button = canvas.add<Button>(Place{0, 0, 100, 100});
  button.pressed = [&] { events += "press "; };
  button.released = [&] { events += "release "; };
  button.clicked = [&] { events += "click"; };
  // Runs three steps after the gesture, since a press and a lift posted together are seen in
  // separate steps; events then holds the whole outcome of this gesture alone.
  const auto after = [&](const std::function<void()>& gesture) {
    events.clear();
    gesture();
    game.run(3);
    return events;
  };
  // The step after the press makes sure that the button is already held when `meanwhile` happens.
  const auto holdAnd = [&](const std::function<void()>& meanwhile) {
    return after([&] {
      game.touch(Phase::Began, {});
      game.run(1);
      meanwhile();
      game.touch(Phase::Ended, {});
    });
  };

  EXPECT_EQ(after([&] { game.tap({}); }), "press release click");
  EXPECT_EQ(after([&] { game.drag({}, {200, 0}); }), "press release ");
  EXPECT_EQ(after([&] { game.drag({200, 0}, {}); }), "");
  // Losing the focus releases the button without a click, and the lift that follows adds no second
  // release.
  EXPECT_EQ(holdAnd([] { runtime().input().post(FocusLost{}); }), "press release ");
  // A second finger that comes and goes over the button neither releases nor clicks it; the first
  // finger's lift does.
  EXPECT_EQ(holdAnd([&] { game.touch(Phase::Began, {}, 1), game.touch(Phase::Ended, {}, 1); }),
            "press release click");
  // The button stays disabled after this, which the next line relies on.
  EXPECT_EQ(holdAnd([&] { button.interactable = false; }), "press release ");
  EXPECT_EQ(after([&] { game.tap({}); }), "");
}

// As when the tap's lift brings the full screen, and the view grows before the game has seen the tap whole.
TEST_F(Widgets, ATapThatTheScreenGrowsUnderStillClicksWhatItWasAimedAt) {
  int clicks = 0;
  canvas.add<Button>(Place{400, 200, 100, 100}).clicked = [&] { ++clicks; };
  // With 0 steps the press, the lift and the new size all wait for the same step; with 1 the press
  // has been seen at the old size.
  for (const int stepsBeforeTheLift : {0, 1}) {
    clicks = 0;
    runtime().resize(Screen::layoutSize);
    game.touch(Phase::Began, {400, 200});
    game.run(stepsBeforeTheLift);
    game.touch(Phase::Ended, {400, 200});
    runtime().resize({2532, 1170});
    game.run(2);
    EXPECT_EQ(clicks, 1) << "lifted after " << stepsBeforeTheLift << " steps";
  }
}

TEST_F(Widgets, AListScrollsByDragAndWheelAndClipsItsRows) {
  auto& list = canvas.add<ScrollList>(Place{0, 0, 300, 200}, Vec2{}, "ui/scroll_thumb");
  // Ten rows of 100 make 1000, of which the view shows 200, so 0.5 hides 400 of the other 800
  // above it. The tap at y = 50 then hits row 4. The one at y = 150 lies above the view's edge at
  // 100 and must hit nothing. Dragging up by 100 brings row 5 there, and the wheel takes the list
  // back to row 0.
  list.setScrollPosition(0.5f);
  std::vector<int> clicks;
  for (int row = 0; row < 10; ++row)
    list.content.add<Button>(Place{0, 0, 280, 100}).clicked = [&clicks, row] { clicks.push_back(row); };
  game.run(1);
  game.tap({0, 50});
  game.tap({0, 150});
  game.drag({0, -50}, {0, 50});
  game.tap({0, 50});
  runtime().input().post(Wheel{Screen::layoutSize / 2, 50});
  game.run(1);
  game.tap({0, 50});
  EXPECT_THAT(clicks, testing::ElementsAre(4, 5, 0));

  // The list is at its top here. A thumb of 40 in a track of 200 has 160 to travel, so 80
  // downwards is half of the way.
  game.drag({142, 80}, {142, 0});
  EXPECT_FLOAT_EQ(list.scrollPosition(), 0.5f) << "the thumb goes with the pointer";
}

TEST_F(Widgets, AFieldShowsCompositionButKeepsOnlyWhatIsCommitted) {
  auto& field = canvas.add<TextField>(Place{0, 0, 400, 72}, "ui/field", TextStyle{}, "name");
  const auto send = [&](Typing::Kind kind, std::string text = "") {
    runtime().input().post(Typing{kind, std::move(text)});
    game.run(1);
  };
  game.type("unfocused");
  game.tap({});
  game.type("<b>");
  send(Typing::Kind::Composition, "ぺるか");
  // While a composition is open, a backspace must leave the committed text alone.
  send(Typing::Kind::Backspace);
  EXPECT_TRUE(game.sees("<b>ぺるか"));
  EXPECT_EQ(field.text(), "<b>");
  // Committed text takes the composition's place. The backspace after it removes one whole
  // character, which is three bytes of UTF-8 here.
  game.type("ペルカ");
  send(Typing::Kind::Backspace);
  EXPECT_EQ(field.text(), "<b>ペル");

  // Covering the field is enough to keep typing from it, though it had the focus.
  canvas.add<Widget>(Place::filling()).blocksPointer = true;
  game.type("covered");
  EXPECT_EQ(field.text(), "<b>ペル");
}

TEST(Markup, NestsStylesAndShowsEverythingElseAsItStands) {
  // The second closing size tag has nothing left to close: it is dropped without being shown, and
  // d is back at 20. The colour's last two digits are its alpha, 0x80 = 128 of 255.
  const auto styled = parseMarkup("a<size=40><color=#ff000080>b<b>c</b></color></size></size>d", 20, {});
  ASSERT_EQ(styled.size(), 4u);
  EXPECT_EQ(styled[1].size, 40);
  EXPECT_EQ(styled[2].color, Color::hex(0xff0000, 128 / 255.f));
  EXPECT_TRUE(styled[2].bold && !styled[1].bold);
  EXPECT_TRUE(styled[3].size == 20 && styled[3].color == Color{});

  const auto shown = [](const std::string& markup) {
    std::u32string characters;
    for (const StyledCharacter& c : parseMarkup(markup, 20, {})) characters += c.character;
    return encodeUtf8(characters);
  };
  for (const char* text : {"<size=big>", "<color=#f00>", "1 < 2 > 0", "<b", "😀"})
    EXPECT_EQ(shown(text), text);
  for (const char* text : {"<b>名前</b>", "<lt>", "<<size=9>"}) EXPECT_EQ(shown(literal(text)), text);
  // The first two bytes can never form a character, and the last two begin one of three bytes that
  // is cut short; each byte gives a replacement character of its own.
  EXPECT_EQ(shown("\xc0\xaf\xe3\x81"), "\ufffd\ufffd\ufffd\ufffd");
}

TEST_F(Widgets, TextWrapsAndShrinksToStayInItsBox) {
  const auto set = [&](const std::string& text, Vec2 box, bool wrap) {
    return canvas.add<Text>(Place{0, 0, box.x, box.y}, text, TextStyle{.size = 20, .wrap = wrap}).layout();
  };
  // Five letters of 20 fill the width of 100, so the full stop would begin the second line; the
  // letter before it, at index 4, goes down with it.
  const SetText wrapped = set("あいうえお。かき", {100, 100}, true);
  EXPECT_EQ(wrapped.shrink, 1);
  EXPECT_LT(wrapped.letters[4].pen.y, wrapped.letters[3].pen.y) << "no line begins with a full stop";

  // Unwrapped, the eight letters would take 160, so they must shrink to about five eighths.
  const SetText shrunk = set("あいうえお。かき", {100, 100}, false);
  EXPECT_EQ(shrunk.letters.size(), 8u);
  EXPECT_LE(shrunk.size.x, 100.5f);

  for (const SetText::Letter& letter : set(std::string(100000, 'W'), {100, 40}, true).letters)
    ASSERT_TRUE(Rect::around({}, {102, 42}).contains(letter.pen));
}

TEST_F(Widgets, AnyTextSurvivesAFullGlyphAtlas) {
  auto& text = canvas.add<Text>(Place{0, 0, 1200, 700}, "", TextStyle{.wrap = true});
  const std::vector<std::string> pieces{"<size=",  "200>", "<size=150>", "</size>", "<color=#",
                                        "ff00ff>", "<b>",  "\n",         "<",       ">"};
  // Goes on until the atlas has filled once; the limit of 500 rounds keeps a test that never fills
  // it from running forever.
  for (int round = 0; runtime().fonts().generation() < 1; ++round) {
    ASSERT_LT(round, 500);
    std::string markup = "<size=180>";
    // Halves of tags join at random into whole, broken and unclosed ones, and the stray byte at
    // the end may also break the UTF-8.
    for (int i = 0; i < 12; ++i)
      markup += randomOf(pieces) + encodeUtf8(std::u32string(1, randomInt(0x3041, 0x5000))) +
                static_cast<char>(randomInt(0, 256));
    text.setText(markup);
    game.run(1);
    runtime().buildDrawList();
  }
}

TEST_F(Widgets, TextIsRightInTheFrameThatFillsTheGlyphAtlas) {
  canvas.add<Text>(Place{0, 0, 100, 100}, "あ", TextStyle{});
  // Between them, these need more room than the atlas has.
  std::vector<Text*> pages;
  // These are 83 letters, each drawn plain and bold, so 166 glyphs at size 300.
  for (char32_t kana = U'ァ'; kana <= U'ン'; ++kana) {
    const std::string letter = encodeUtf8({&kana, 1});
    pages.push_back(
        &canvas.add<Text>(Place::filling(), (letter + "<b>").append(letter), TextStyle{.size = 300}));
    pages.back()->active = false;
  }
  game.run(1);
  const auto glyphsDrawn = [] {
    std::vector<Vec2> sources;
    runtime().buildDrawList().forEachBatch([&](const Mesh::Batch& batch, const Quad* quads) {
      for (const Quad& quad : std::span(quads, batch.count)) sources.push_back(quad.front().source);
    });
    return sources;
  };

  const int generation = runtime().fonts().generation();
  for (Text* page : pages) {
    page->active = true;
    // Building the same page twice must take each glyph from the same place in the atlas. If the
    // first build had kept places from before the atlas was refilled, the two would differ.
    const std::vector<Vec2> first = glyphsDrawn();
    EXPECT_EQ(first, glyphsDrawn());
    page->active = false;
  }
  // Without a refill on the way, the comparisons above would have proved nothing.
  EXPECT_GT(runtime().fonts().generation(), generation);
}

}  // namespace
}  // namespace platform
