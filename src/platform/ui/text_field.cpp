/*
 * Keeps the typed text apart from what an input method is still composing, and shows both through
 * child texts. `type` changes the two strings; `arrange` then derives the shown markup, the
 * placeholder and the caret from them. Focus is held by `Pointers`, which `arrange` asks in each
 * frame.
 */
#include "platform/ui/text_field.h"

#include "platform/runtime.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

constexpr std::size_t mostCharacters = 32;
constexpr Place inside = Place::filling(20, 6);

}  // namespace

TextField::TextField(Place place, std::string_view pictureName, const TextStyle& style,
                     std::string placeholder)
    : Image(place, pictureName),
      placeholder_(add<Text>(inside, std::move(placeholder), style)),
      shown_(add<Text>(inside, "", style)),
      caret_(add<Text>(Place{0, 0, style.size, style.size}, "|", TextStyle{style.size, style.color})) {
  blocksPointer = true;
  placeholder_.opacity = 0.35f;
}

void TextField::setText(std::string_view text) {
  std::u32string characters = decodeUtf8(text);
  std::erase_if(characters, isControl);
  // The limit counts decoded characters, not bytes, so the cut cannot split a UTF-8 sequence.
  text_ = encodeUtf8(characters.substr(0, mostCharacters));
}

void TextField::focus() { runtime().pointers().focus(*this); }

Rect TextField::placeIn(const Transform& windowToScreen) const {
  const Rect box = (runtime().screen().layoutToScreen() * toLayout()).bounds(Rect::around({}, extent()));
  // The window's y runs down, so the upper left corner takes the box's largest y.
  return {windowToScreen.undo({box.min.x, box.max.y}), windowToScreen.undo({box.max.x, box.min.y})};
}

void TextField::type(const Typing& typing) {
  switch (typing.kind) {
    case Typing::Kind::Text:
      composition_.clear();
      setText(text_ + typing.text);
      break;
    case Typing::Kind::Composition: composition_ = typing.text; break;
    case Typing::Kind::Backspace:
      // While composing, Backspace leaves the finished text alone.
      if (const std::u32string characters = decodeUtf8(text_); !isComposing() && !characters.empty())
        text_ = encodeUtf8(characters.substr(0, characters.size() - 1));
      break;
    case Typing::Kind::Enter:
      if (!isComposing() && submitted) submitted();
      break;
  }
}

void TextField::arrange() {
  const bool hasFocus = runtime().pointers().typingInto() == this;
  if (!hasFocus) composition_.clear();
  // `literal` keeps typed markup from being obeyed as such.
  shown_.setText(literal(text_) +
                 (isComposing() ? "<color=#2f6fe0>" + literal(composition_) + "</color>" : ""));
  placeholder_.active = shown_.text().empty();

  const float width = shown_.layout().size.x;
  const float spare = shown_.extent().x - width;
  // Finds the end of the text, measured from the middle of the box. With a width of 100 in 300 and
  // an `align` of 1, 100 + 100 - 150 + 2 gives 52.
  caret_.X = width + spare * static_cast<float>(shown_.style().align) / 2 - shown_.extent().x / 2 + 2;
  caret_.active = hasFocus && std::fmod(frameClock.realTime, 1) < 0.6;
}

}  // namespace platform
