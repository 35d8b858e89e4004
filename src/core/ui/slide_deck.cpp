/*
 * Shows a list of slides one at a time on a clipped stage, sliding the old picture out as the new
 * one comes in. load() builds a picture widget for each slide, and setSlide() then picks which of
 * them move and updates the texts, arrows and next button. The slides and their pictures share one
 * index, so load() replaces both together. step() moves the deck in or out of view as inView says.
 */
#include "core/ui/slide_deck.h"

namespace pelka::ui {
namespace {

constexpr float stageY = 96;
// A whole stage width to either side, so that the clipping stage hides the picture completely.
constexpr Pose offLeft{.offset = {-SlideDeck::stageSize.x, 0}},
    offRight{.offset = {SlideDeck::stageSize.x, 0}};
// Seconds for a turn. Both pictures take the same time, so they travel edge to edge.
constexpr float turn = 0.35f;

// The states that end in R are for turning back.
const Animation slideMotion{
    {"Hidden", {{0, {.opacity = 0}}}},
    {"In", {{0, offRight}, {turn, {}}}},
    {"InR", {{0, offLeft}, {turn, {}}}},
    {"Out", {{0, {}}, {turn, offLeft}, {turn + 0.01f, {offLeft.offset, {1, 1}, 0, 0}}}},
    {"OutR", {{0, {}}, {turn, offRight}, {turn + 0.01f, {offRight.offset, {1, 1}, 0, 0}}}}};

Widget& addStage(Widget& card) {
  const Vec2 size = SlideDeck::stageSize;
  Image& frame = image(card, {0, stageY, size.x + 12, size.y + 12}, "ui/plate");
  frame.color = Color::hex(0x372c62);
  auto& stage = frame.add<Widget>(Place{0, 0, size.x, size.y});
  stage.clipsChildren = true;
  return stage;
}

}  // namespace

SlideDeck::SlideDeck(Vec2 parking)
    : Dialog({1040, 650}, ""),
      nextButton(button(card, {-150, 68, 240, 84, Anchor::BottomRight}, "", {},
                        {.face = Face::Primary, .sound = {}})),
      stage_(addStage(card)),
      detail_(label(card, {}, "", {.size = 28, .wrap = true})),
      left_(button(card, {62, stageY, 76, 120, Anchor::Left}, "", [this] { onLeft(); },
                   {.icon = "ui/icon_left"})),
      right_(button(card, {-62, stageY, 76, 120, Anchor::Right}, "", [this] { onRight(); },
                    {.face = Face::Primary, .icon = "ui/icon_right"})),
      parking_(parking) {
  setPosition(parking);
}

void SlideDeck::load(std::vector<Slide> slides, std::string nextLabel, std::function<void()> next) {
  slides_ = std::move(slides);
  stage_.destroyChildren();
  // These pointers went stale with the stage's children.
  pictures_.clear();
  for (const Slide& slide : slides_) {
    auto& picture = stage_.add<Widget>(Place::filling());
    picture.clipsChildren = true;
    picture.animator.use(slideMotion);
    if (slide.illustrate) slide.illustrate(picture);
    pictures_.push_back(&picture);
  }
  nextButton.caption.setText(std::move(nextLabel));
  nextButton.clicked = std::move(next);
  opacity = 0;
  // Set before the call so that setSlide() sees no earlier slide. After turning to slide 4 of an
  // old deck, it would otherwise look for picture 4 among the new ones.
  slide_ = 0;
  setSlide(0);
}

void SlideDeck::setSlide(int index) {
  // Stops the arrows at both ends. With no slides lastSlide() is -1, so any index is refused.
  if (index < 0 || index > lastSlide()) return;
  const int before = std::exchange(slide_, index);
  left_.interactable = index > 0;
  right_.interactable = index < lastSlide();
  heading.setText(slides_[index].title);
  heading.parent()->active = !heading.text().empty();
  detail_.setText(slides_[index].detail);
  // From slide 1 to 2, picture 1 leaves to the left and 2 enters from the right; going back, both
  // directions turn round. Showing the same slide again plays just its entry.
  if (before != index) pictures_[before]->play(before < index ? "Out" : "OutR");
  pictures_[index]->play(index < before ? "InR" : "In");

  // On the last slide the text makes room for the button.
  nextButton.active = index == lastSlide();
  // Beside the button the text spans -484 to 236 from the card's centre, and the button starts at
  // 250.
  detail_.setPosition({nextButton.active ? -124.f : 0.f, -196});
  detail_.size = {nextButton.active ? 720.f : 940.f, 190};
}

void SlideDeck::onLeft() { setSlide(slide_ - 1); }
void SlideDeck::onRight() { setSlide(slide_ + 1); }

void SlideDeck::step() {
  setPosition(inView ? Vec2{} : parking_);
  // From 0 the fade takes about 25 steps. Leaving view does not reset the opacity; load() does.
  if (inView) opacity = std::min(opacity + 0.04f, 1.f);
}

}  // namespace pelka::ui
