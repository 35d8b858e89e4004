/*
 * Turns the chapters of the script into slides for the viewer. stagedSlides() joins the name and
 * words of each line, taken from StoryTexts, with a callback that draws the scene through
 * stageLine(). Role indexes figures and Mood indexes balloons, so both tables have to follow the
 * order of their enums.
 */
#include "hub/story/staging.h"

#include "core/tables/companions.h"
#include "core/tables/enemy.h"
#include "hub/story/script.h"

namespace pelka {
namespace {

using namespace script;

struct Figure {
  // Indexes companions::charName for the speaker's name. The tank's 0 is not looked up, since the
  // tank has no lines.
  int character;
  std::string_view picture;
  float height;
};

// By `Role`.
constexpr std::array figures{Figure{companions::protagonist, "heroine/stand", 290},
                             Figure{4, "dolls/large/d4", 290},
                             Figure{BossId::mudeki, "bosses/mudeki/figure", 270},
                             Figure{BossId::doruki, "bosses/doruki/figure", 280},
                             Figure{BossId::obaku, "bosses/obaku/figure", 280},
                             Figure{BossId::gusara, "bosses/gusara/figure", 280},
                             Figure{8, "dolls/figure/d8", 180},
                             Figure{1, "dolls/figure/d1", 180},
                             Figure{0, "story/tank", 170}};

// By `Mood`.
constexpr std::array<std::string_view, 7> balloons{
    "story/talk", "story/joy", "story/surprise", "story/doubt", "story/anger", "story/sweat", "story/dizzy"};

constexpr float floorY = -172;
constexpr Color shaded = Color::hex(0xaca3c4);

std::string_view poseOf(Role role, Mood mood) {
  if (role == Pelka && mood == Joy) return "heroine/cheer";
  if (role == Pelka && mood == Dizzy) return "heroine/sooty";
  return figures[role].picture;
}

/// The cast is spread evenly; a pair leaves room for a prop between them.
float markOf(const Act& act, std::size_t index) {
  const float reach = act.cast.size() == 2 ? 200 : 255;
  // A pair stands at -200 and 200, a cast of three at -255, 0 and 255. A cast of one would divide
  // 0 by 0.
  return reach * (2 * static_cast<float>(index) / static_cast<float>(act.cast.size() - 1) - 1);
}

Image& addFigure(Widget& stage, Role role, float x, Mood mood) {
  const float height = figures[role].height;
  // The centre lies half a height above the floor, so figures of different heights all stand on
  // the same line.
  Image& figure = ui::image(stage, {x, floorY + height / 2}, poseOf(role, mood));
  // Scales both sides by one factor, so each pose reaches the height in the table and keeps its
  // proportions.
  figure.size = figure.size * (height / figure.size.y);
  return figure;
}

void addSpeaker(Widget& stage, const Line& line, float x) {
  const Image& figure = addFigure(stage, line.speaker, x, line.mood);
  const float top = floorY + figure.size.y;
  // The balloon moves aside by 42% of the figure's width, but by 100 at most: a width of 200 gives
  // 84, and 290 stops at 100.
  ui::image(stage, {x + std::min(figure.size.x * 0.42f, 100.f), top + 12}, balloons[line.mood]);
}

void stageLine(Widget& stage, const Act& act, const Line& line) {
  stage.add<Image>(Place::filling(), act.set, Image::Fit::Cover);

  float speakerX = 0;
  for (std::size_t i = 0; i < act.cast.size(); ++i) {
    const Role role = act.cast[i];
    if (role == line.speaker)
      speakerX = markOf(act, i);
    else
      addFigure(stage, role, markOf(act, i), Talk).color = role == Tank ? Color{} : shaded;
  }
  // Added after the silent cast, so that the speaker stands in front where figures overlap.
  addSpeaker(stage, line, speakerX);

  if (line.prop.empty()) return;
  // Between a pair the prop can hang low. With a larger cast it moves up, clear of a tank in the
  // middle, whose top is at -172 + 170 = -2.
  const float propY = act.cast.size() == 2 ? -10 : 90;
  ui::image(ui::image(stage, {0, propY}, "story/halo"), {0, 0, 92, 92}, line.prop);
}

}  // namespace

StoryTexts::StoryTexts() {
  for (std::size_t story = 0; story < chapters().size(); ++story)
    for (const Act& act : chapters()[story].acts)
      for (const Line& line : act.lines) {
        storytitle[story].emplace_back(
            companions::charName[figures[line.speaker].character][companions::ShortName]);
        storydetail[story].emplace_back(line.text);
      }
  // This also replaces the speaker names gathered above for the notice, whose slides are titled 1
  // to 4. Its words stay, and the fill below copies them to the entries after it.
  std::fill(storytitle.begin() + writtenChapters, storytitle.end(),
            std::vector<std::string>{"1", "2", "3", "4"});
  std::fill(storydetail.begin() + writtenChapters + 1, storydetail.end(), storydetail[writtenChapters]);
}

std::vector<ui::Slide> stagedSlides(int storyIndex) {
  const StoryTexts texts;
  // Its size before each push is the index of the line within the story, which holds because
  // StoryTexts walks acts and lines in the same order.
  std::vector<ui::Slide> slides;
  // at() throws for an index outside the stories. The callbacks keep references to act and line,
  // which stay valid because chapters() returns static data.
  for (const Act& act : chapters().at(storyIndex).acts)
    for (const Line& line : act.lines)
      slides.push_back({texts.storytitle[storyIndex][slides.size()],
                        texts.storydetail[storyIndex][slides.size()],
                        [&act, &line](Widget& stage) { stageLine(stage, act, line); }});
  return slides;
}

}  // namespace pelka
