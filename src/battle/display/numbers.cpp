/*
 * Draws numbers as rows of digit sprites that rise, slow down and fade. A value is clamped, split
 * into five digits and passed to the strip, which changes its pictures only when the digits differ
 * from the last ones shown. `step` then moves the strip frame by frame and dims it once it is
 * slow, while `destroyAfter` bounds its life.
 */
#include "battle/display/numbers.h"

#include "battle/layers.h"
#include "core/digits.h"
#include "core/ps.h"
#include "core/util.h"
#include "platform/services.h"

namespace pelka {
namespace {

/// A number begins to fade once it rises more slowly than this.
constexpr float fadingSpeed = 0.006f;
constexpr float fadePerFrame = 0.02f;

/// The last five digits, with blanks for leading zeros; the last `always` digits show even so.
std::array<int, 5> rightAligned(int value, int always) {
  std::array<int, 5> digits{};
  // With `always` 2, a value of 5 becomes three blanks, 0 and 5, which a strip with tenths shows
  // as 0.5. With `always` 0, a value of 0 leaves all five slots blank.
  for (int i = 0; i < 5; ++i, value /= 10) digits[4 - i] = value < 1 && i >= always ? blankDigit : value % 10;
  return digits;
}

}  // namespace

DigitStrip::DigitStrip(const Style& style) {
  const Vec2 digitSize = Vec2{1.18f, 1.54f} * style.pitch;
  const float pointWidth = style.tenths ? 0.4f * style.pitch : 0;
  const auto addPicture = [&](std::string_view picture, Vec2 size, float x) {
    auto& sprite = add<Sprite>(picture, style.order, size);
    sprite.X = x;
    sprite.color = style.color;
    return &sprite;
  };
  float x = -(static_cast<float>(style.slots - 1) * style.pitch + pointWidth) / 2;
  for (int slot = 0; slot < style.slots; ++slot, x += style.pitch) {
    if (style.tenths && slot == style.slots - 1) {
      // `x` has already moved on by a full pitch, so this steps back to halfway between the last
      // two digits: at a pitch of 0.18 they lie at 0.144 and 0.396, and the point at 0.27.
      addPicture("ui/digit_point", {0.46f * digitSize.x, digitSize.y}, x + (pointWidth - style.pitch) / 2);
      x += pointWidth;
    }
    slots_.push_back(addPicture("", digitSize, x));
  }
}

void DigitStrip::show(std::span<const int> digits) {
  if (std::ranges::equal(digits, digits_)) return;
  digits_.assign(digits.begin(), digits.end());
  // Reads one digit for each slot, so the span must be at least as long as the row.
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i]->SetSprite(digitPicture(digits[i]));
}

Damage::Damage() : DigitStrip({.order = Layer::Numbers, .color = Color::hex(0xff8896), .tenths = true}) {}

void Damage::setValue(float dmg) {
  moveValue = {randomFloat(-0.07f, 0.07f), randomFloat(0.07f, 0.14f)};
  show(rightAligned(std::clamp(toInt(dmg * 10), 0, 99999), 2));
  destroyAfter(1);
}

void Damage::step() {
  if (moveValue.y < fadingSpeed) opacity -= fadePerFrame;
  setPosition(position() + moveValue * frameStep());
  moveValue = moveValue * 0.85f;
}

float recoveryAmount() { return ps.P_maxhp * 0.01f * Util::getRecovery(); }

Recovery::Recovery() : DigitStrip({.order = Layer::Numbers, .color = Color::hex(0x8cf5a0)}) {
  setValue(recoveryAmount());
}

void Recovery::setValue(float amount) {
  show(rightAligned(std::clamp(toInt(amount), 0, 99999), 0));
  shiftcount = static_cast<int>(std::ranges::count(digits(), blankDigit));
}

void Recovery::setUp() {
  // Half a pitch for each blank slot centres the visible digits: 45 leaves three blanks and moves
  // 0.27 left. The shift is taken once, so a value set later does not move the strip.
  X -= 0.09f * static_cast<float>(shiftcount);
  destroyAfter(1);
}

void Recovery::step() {
  if (moveValue < fadingSpeed) opacity -= fadePerFrame;
  Y += moveValue * frameStep();
  moveValue -= 0.00015f;
}

}  // namespace pelka
