/*
 * Covers the screen with a poster and holds game time at zero until the card is closed. With a
 * reward set, step() counts frames down and showCountdown() updates the gauge, notice and button.
 * close() then restores the time scale and pays out if the countdown has finished.
 */
#include "hub/adverts/advert_card.h"

#include <fmt/format.h>

namespace pelka {
namespace {

void addPoster(Widget& screen, const Poster& poster) {
  Image& card = ui::panel(screen, {0, 44, 1080, 520});
  ui::image(card, {.x = -272, .y = 2}, poster.picture);
  Image& tag = ui::image(card, {-84, -56, 88, 42, Anchor::TopRight}, "ui/plate");
  tag.color = ui::green;
  ui::label(tag, {0, 2, 72, 32}, "広告", {.size = 22, .color = ui::paper});
  ui::label(card, {232, 110, 520, 76}, std::string(poster.product), {.size = 56, .color = ui::red});
  ui::label(card, {232, -10, 520, 130}, std::string(poster.slogan), {.size = 36, .lineHeight = 1.5f});
  ui::label(ui::image(card, {232, -160, 460, 64}, "ui/well"), Place::filling(12, 4),
            std::string(poster.address));
}

}  // namespace

AdvertCard::AdvertCard(const Poster& poster, std::function<void()> earned)
    : Image(Place::filling(), "ui/white", Fit::Stretch),
      earned_(std::move(earned)),
      timeScaleBefore_(std::exchange(frameClock.timeScale, 0)) {
  color = ui::plum;
  blocksPointer = true;
  addPoster(*this, poster);
  closeButton_ = &ui::button(*this, {earned_ ? 390.f : 0, -280, 300, 84}, "とじる", [this] { close(); });
  closeButton_->name = "closeAdvert";
  // Without a reward the notice and gauge stay null, which is why step() returns early in that
  // case.
  if (!earned_) return;
  notice_ = &ui::label(*this, {-160, -258, 740, 36}, "", ui::outlined(24, Align::Left));
  gauge_ = &ui::slider(*this, {-160, -300, 740, 40});
  gauge_->setInteractable(false);
  showCountdown();
}

// Counts its own calls rather than game time, which stands still here.
void AdvertCard::step() {
  if (!earned_ || framesLeft_ == 0) return;
  --framesLeft_;
  showCountdown();
}

void AdvertCard::showCountdown() {
  gauge_->setValue(1 - static_cast<float>(framesLeft_) / framesToWatch);
  if (framesLeft_ > 0) {
    // Rounds up, so the text starts at 5 and still says 1 on the last frame before the countdown
    // ends.
    const int seconds = (framesLeft_ - 1) / FrameClock::stepsPerSecond + 1;
    notice_->setText(fmt::format("あと {} 秒　（途中でとじると、ごほうびはもらえません）", seconds));
  } else {
    notice_->setText("ご覧いただき、ありがとうございました！");
    closeButton_->caption.setText("ごほうびをもらう");
    closeButton_->SetSprite(ui::Face::Primary);
  }
}

void AdvertCard::close() {
  frameClock.timeScale = timeScaleBefore_;
  parent()->destroy();
  // Closing early pays nothing. The function is taken out of the member before it runs, so it
  // cannot be called from there again, and game time is already restored by then.
  if (earned_ && framesLeft_ == 0) std::exchange(earned_, {})();
}

}  // namespace pelka
