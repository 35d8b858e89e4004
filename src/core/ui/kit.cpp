/*
 * Supplies the building blocks of the user interface, so that screens share one look, sound and
 * motion. The free functions add a widget to a parent and return a reference for further changes,
 * with the more complex ones built from `label` and `image`. `Dialog` joins a veil, a card and a
 * ribbon and tracks whether it is open, and `Curtain` covers the screen between scenes. Animations
 * are selected by state name, so the strings in the motions and in the code that plays them must
 * agree.
 */
#include "core/ui/kit.h"

#include "core/sound.h"

namespace pelka::ui {
namespace {

constexpr float iconSize = 44;

// Builds the three states of something that comes and goes. `away` is where it starts and ends;
// callers give only offset or scale, as the opacity is set to 0 here. Hiding takes 60 percent of
// the time, so 0.3 seconds to show means 0.18 to hide. `Dialog::isOpen` relies on the name "Show".
Animation appearingFrom(Pose away, float seconds, Ease ease) {
  away.opacity = 0;
  return {{"Hidden", {{0, away}}, false},
          {"Show", {{0, away}, {seconds, {}, ease}}},
          {"Hide", {{0, {}}, {seconds * 0.6f, away}}, false}};
}

const Animation cardMotion{
    {"Rest", {{0, {}}}},
    {"Pop", {{0, {.scale = {0.9f, 0.9f}, .opacity = 0.4f}}, {0.2f, {}, Ease::Overshoot}}}};

// Must exceed the height of the screen to lift the curtain out of sight. `Curtain` also extends
// its pointer blocker by this distance, so the blocker still covers the screen while the curtain
// is up.
constexpr Pose raised{.offset = {0, 1000}};
// "Clash" falls within 0.35 seconds, bounces up by 110 and settles at 0.65.
const Animation curtainMotion{
    {"Closed", {{0, {}}}},
    {"In", {{0.1f, {}}, {0.65f, raised, Ease::In}}, false},
    {"Out", {{0, raised}, {0.55f, {}, Ease::InOut}}},
    {"Clash", {{0, raised}, {0.35f, {}, Ease::In}, {0.5f, {.offset = {0, 110}}}, {0.65f, {}, Ease::In}}}};

Image& addVeiledCard(Widget& dialog, Vec2 size) {
  auto& veil = dialog.add<Image>(Place::filling(), "ui/white", Image::Fit::Stretch);
  veil.color = Color::hex(0x120c22, 0.66f);
  veil.blocksPointer = true;
  // Lowered a little, to leave room for the ribbon.
  return panel(dialog, {0, -12, size.x, size.y});
}

}  // namespace

const Animation fading = appearingFrom({}, 0.3f, Ease::Out);
const Animation popping = appearingFrom({.scale = {0.8f, 0.8f}}, 0.3f, Ease::Overshoot);
const Animation slidingUp = appearingFrom({.offset = {0, -70}}, 0.3f, Ease::Out);
const Animation slidingDown = appearingFrom({.offset = {0, 70}}, 0.3f, Ease::Out);
const Animation slidingFromRight = appearingFrom({.offset = {160, 0}}, 0.3f, Ease::Out);

Text& label(Widget& parent, Place place, std::string markup, const TextStyle& style) {
  return parent.add<Text>(place, std::move(markup), style);
}

Image& image(Widget& parent, Place place, std::string_view picture) {
  return parent.add<Image>(place, picture);
}

// Unlike a plain `image`, a panel blocks the pointer.
Image& panel(Widget& parent, Place place, std::string_view picture) {
  Image& card = image(parent, place, picture);
  card.blocksPointer = true;
  return card;
}

// The height is fixed at 64, whatever `place` says. The text is a child of the ribbon picture and
// 64 narrower than it, which keeps it off the ends.
Text& ribbon(Widget& parent, Place place, std::string title) {
  place.height = 64;
  return label(image(parent, place, "ui/ribbon"), {0, 2, place.width - 64, 44}, std::move(title),
               outlined(30));
}

Image& backdrop(Widget& parent, std::string_view picture) {
  // Backdrops are drawn large enough for every screen, and are cropped rather than scaled.
  return image(parent, {}, picture);
}

ScrollList& scrollList(Widget& parent, Place place, Vec2 gap) {
  return parent.add<ScrollList>(place, gap, "ui/scroll_thumb");
}

Slider& slider(Widget& parent, Place place) {
  return parent.add<Slider>(place, Slider::Pictures{"ui/track", "ui/track_fill", "ui/knob"});
}

// The text moves right by half the height and is narrower by the full height, which leaves a
// square for the box on the left. `changed` must hold a function, since calling an empty
// `std::function` throws.
Toggle& toggle(Widget& parent, Place place, std::string text, std::function<void()> changed) {
  auto& toggle = parent.add<Toggle>(place, "ui/check_box", "ui/check_mark");
  label(toggle, {place.height / 2, 0, place.width - place.height, place.height}, std::move(text),
        {.align = Align::Left});
  toggle.clicked = [changed = std::move(changed)] {
    Util::playSe(Sfx::Tap);
    changed();
  };
  return toggle;
}

// The base class is built first, so the caption can already be added to `*this`. An empty icon
// leaves just the caption, and an icon without text sits in the centre.
TextButton::TextButton(Place place, std::string text, const ButtonStyle& style)
    : Button(place, style.face),
      caption(label(*this, Place::filling(14, 8), std::move(text),
                    {.size = style.textSize, .wrap = style.wraps, .lineHeight = 1.15f})),
      sound_(style.sound) {
  caption.Y = 2;
  if (style.icon.empty()) return;
  if (caption.text().empty()) {
    image(*this, {0, 2, iconSize, iconSize}, style.icon);
    // With no caption to identify it, the button takes its name from the icon.
    name = style.icon;
  } else {
    image(*this, {16 + iconSize / 2, 2, iconSize, iconSize, Anchor::Left}, style.icon);
    // Shifts the caption by half an icon and narrows it by 48, the icon and a gap of 4, so the
    // text stays clear of the picture.
    caption.X = iconSize / 2;
    caption.size.x -= iconSize + 4;
  }
}

void TextButton::onClick() {
  Button::onClick();
  // Afterwards, so that a volume button sounds at its new volume.
  if (sound_) Util::playSe(*sound_);
}

TextButton& button(Widget& parent, Place place, std::string text, std::function<void()> action,
                   const ButtonStyle& style) {
  auto& made = parent.add<TextButton>(place, std::move(text), style);
  made.clicked = std::move(action);
  return made;
}

// `heading` is added to `card`, so `card` must be declared before it in the class: members are
// initialised in order of declaration. The ribbon leaves 180 of the card's width free up to a
// limit of 480, so a card of 600 gets 420 and one of 700 gets 480. Without an animation the dialog
// starts parked and is opened by moving it to the origin.
Dialog::Dialog(Vec2 cardSize, std::string title, const Animation* animation)
    : Widget(Place::filling()),
      card(addVeiledCard(*this, cardSize)),
      heading(ribbon(card, {0, -6, std::min(cardSize.x - 180, 480.f), 0, Anchor::Top}, std::move(title))) {
  card.animator.use(cardMotion, Animator::Time::Real);
  if (animation)
    animator.use(*animation);
  else
    setPosition(parked);
}

// The empty text selects the icon-only form of `TextButton`.
TextButton& Dialog::addCloseButton(std::function<void()> close) {
  return button(card, {-26, -18, 72, 72, Anchor::TopRight}, "", std::move(close),
                {.icon = "ui/icon_close", .sound = Sfx::Cancel});
}

// An animation given to the constructor needs a state called "Show", or the dialog never counts as
// open.
bool Dialog::isOpen() const { return animator ? animator.state() == "Show" : position() == Vec2{}; }

void Dialog::arrange() {
  // `exchange` stores the new state and returns the old one, so the right-hand side already reads
  // the new state. The card pops once on the change from closed to open, and not again while the
  // dialog stays open.
  if (!std::exchange(wasOpen_, isOpen()) && wasOpen_) card.play("Pop");
}

Curtain::Curtain() : Widget(Place::filling()) {
  animator.use(curtainMotion);
  // The fringe hangs just below the screen's edge.
  Image& drape = image(*this, {.anchor = Anchor::Bottom}, "curtain/drape");
  // The drape is anchored at the bottom by its centre: a height of 800 gives Y = 360, so its lower
  // edge lies 40 below the screen.
  drape.Y = drape.size.y / 2 - 40;
  // It blocks the whole screen from the moment it begins to fall.
  add<Widget>(Place::filling(0, -raised.offset.y)).blocksPointer = true;
}

}  // namespace pelka::ui
