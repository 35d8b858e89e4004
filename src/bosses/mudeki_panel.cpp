/*
 * Builds and runs the panel for one silhouette question: a card with a shadowed figure, a time bar
 * and two answers, and signposts below it. The boss creates it, fills it with setParam(), feeds it
 * the time and the tank's side, and closes it with isCollect(), which ends in withdraw(). It also
 * withdraws by itself once the boss's hit points fall below the quiz's share. Withdrawing hides
 * the panel, then drops its pictures and raises remove, on which the boss destroys it.
 */
#include "bosses/mudeki_panel.h"

#include <fmt/core.h>

#include "core/ps.h"
#include "core/tables/companions.h"
#include "core/util.h"

namespace pelka {
namespace {

constexpr float quizPercent = 75;  // The quiz is over when the boss has less of its hit points.
constexpr Vec2 fullTimebar{400, 25};
// The second between them gives the hiding animation time to play before the pictures go.
constexpr float secondsToHide = 3, secondsToRemove = 4;

constexpr Color shadow{0.04f, 0.03f, 0.07f};
constexpr Color dimmedPortrait{0.55f, 0.55f, 0.55f, 0.9f};
constexpr float dimmedArea = 0.6f;

constexpr TextStyle nameStyle{.size = 28};

struct SideLook {
  float direction;
  Color area;
  std::string_view signpost, words;
};

constexpr SideLook lookOf(Side side) {
  if (side == Side::Left) return {-1, {1, 0.8f, 0.8f}, "bosses/mudeki/sign_left", "左へ走る"};
  return {1, {0.8f, 0.8f, 1}, "bosses/mudeki/sign_right", "右へ走る"};
}

std::string nameOf(int character) {
  return std::string(companions::charName[character][companions::ShortName]);
}

Widget& addGuide(Widget& panel) {
  auto& guide = panel.add<Widget>();
  ui::image(guide, {0, -275}, "bosses/mudeki/divider");
  return guide;
}

Image& addCard(Widget& panel) {
  Image& card = ui::image(panel, {0, -8, 860, 280}, "ui/panel");
  ui::ribbon(card, {0, -2, 400, 0, Anchor::Top}, "この影、だれ？");
  return card;
}

Image& addSilhouette(Widget& card) {
  Image& screen = ui::image(card, {0, 14, 404, 184}, "bosses/mudeki/screen");
  Image& figure = ui::image(screen, {0, 0, 172, 172}, "");
  figure.color = shadow;
  return figure;
}

Image& addTimebar(Widget& card) {
  Image& track = ui::image(card, {0, -100, fullTimebar.x + 8, fullTimebar.y + 8}, "ui/track");
  return ui::image(track, {0, 0, fullTimebar.x, fullTimebar.y}, "ui/track_fill");
}

}  // namespace

Side tankSide() { return ps.tankX >= 0 ? Side::Right : Side::Left; }

// The labels use the names and the style that setParam() will show, while the constructor adds the
// panel's fixed texts.
void mudeki0::prepareGlyphs(Widget& canvas, std::span<const Question> questions) {
  auto& hidden = canvas.add<mudeki0>();
  hidden.active = false;
  for (const auto& [answer, decoy] : questions)
    ui::label(hidden, {0, 0, 400, 80}, nameOf(answer) + nameOf(decoy), nameStyle);
}

// Members are initialised in the order of their declaration. addChoice() puts widgets into card_
// and guide_, so both must be declared before choices_. Left comes first because choice() uses the
// value of Side as the index.
mudeki0::mudeki0()
    : guide_(addGuide(*this)),
      card_(addCard(*this)),
      quizImage(addSilhouette(card_)),
      timebar(addTimebar(card_)),
      choices_{addChoice(Side::Left), addChoice(Side::Right)} {
  animator.use(ui::popping);
  guide_.animator.use(ui::fading);
  guide_.play("Show");
}

mudeki0::Choice mudeki0::addChoice(Side side) {
  const SideLook look = lookOf(side);
  Image& area = ui::image(card_, {look.direction * 310, 0, 192, 232}, "ui/plate");
  Image& signpost = ui::image(guide_, {look.direction * 132, -188}, look.signpost);
  area.color = signpost.color = look.area;
  ui::label(signpost, {look.direction * -12, 1, 160, 40}, std::string(look.words), nameStyle);
  return {.area = area,
          .portrait = ui::image(area, {0, 26, 156, 156}, ""),
          .name = ui::label(area, {0, -80, 176, 42}, "", nameStyle),
          .verdict = ui::image(area, {0, 26, 190, 190}, ""),
          .signpost = signpost};
}

void mudeki0::setParam(Question question, Side correct) {
  for (const Side side : {Side::Left, Side::Right}) {
    const int character = side == correct ? question.answer : question.decoy;
    choice(side).portrait.SetSprite(fmt::format("Sprites/TACH/i{}_0", character));
    choice(side).name.setText(nameOf(character));
  }
  quizImage.SetSprite(fmt::format("Sprites/STCH/{}", question.answer));
  remove = false;
}

void mudeki0::setTimebar(int now, int rimit) {
  // The bar shrinks evenly: 60 of 240 frames leave 400 - 60 * 400 / 240 = 300. A rimit of zero
  // would divide by zero.
  timebar.size.x = fullTimebar.x - static_cast<float>(now) * fullTimebar.x / static_cast<float>(rimit);
}

void mudeki0::setSelect() {
  // Both sides are set, so the one that the tank has left goes dim again.
  for (const Side side : {Side::Left, Side::Right}) {
    const bool chosen = side == tankSide();
    const Choice& shown = choice(side);
    shown.area.color.a = chosen ? 1 : dimmedArea;
    shown.portrait.color = chosen ? Color{} : dimmedPortrait;
    shown.signpost.opacity = chosen ? 1 : dimmedArea;
  }
}

void mudeki0::isCollect(bool right, Side loc) {
  quizImage.color = {};
  timebar.size.x = 0;
  Image& verdict = choice(loc).verdict;
  verdict.SetSprite(right ? "bosses/mudeki/mark_right" : "bosses/mudeki/mark_wrong");
  verdict.animator.use(ui::popping);
  verdict.play("Show");
  guide_.play("Hide");
  withdraw();
}

void mudeki0::step() {
  if (!ps.timestop && Util::getBossHp() < quizPercent) withdraw();
}

void mudeki0::withdraw() {
  // step() calls this on each frame below the limit, and isCollect() may come as well; the flag
  // lets the timers start once.
  if (std::exchange(delflg, true)) return;
  after(secondsToHide, [this] { play("Hide"); });
  after(secondsToRemove, [this] {
    // The pictures go before remove is raised, so that the boss can release their resources right
    // after destroying the panel.
    quizImage.picture = nullptr;
    for (const Choice& shown : choices_) shown.portrait.picture = nullptr;
    remove = true;
  });
}

}  // namespace pelka
