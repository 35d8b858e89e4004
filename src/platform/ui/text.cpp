/*
 * Typesets markup and turns it into coloured glyph tiles, which are kept until something they
 * depend on changes. The setters and a screen resize mark the result stale through `generation_`;
 * `prepare` rebuilds it when it is next needed, for painting or for `layout`. Tiles are stored in
 * layout pixels.
 */
#include "platform/ui/text.h"

#include "platform/runtime.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

constexpr float outlineWidth = 0.09f;  // Of the text size.

Vec2 rounded(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }

}  // namespace

Text::Text(Place place, std::string markup, TextStyle style)
    : Widget(place), markup_(std::move(markup)), style_(style) {}

void Text::setText(std::string markup) {
  // Unchanged text keeps its glyphs, so callers may set it in every frame.
  if (markup == markup_) return;
  markup_ = std::move(markup);
  generation_ = unprepared;
}

void Text::setColor(Color color) {
  if (std::exchange(style_.color, color) != color) generation_ = unprepared;
}

std::string Text::plainText() const {
  std::u32string plain;
  for (const StyledCharacter& c : parseMarkup(markup_, style_.size, style_.color)) plain += c.character;
  return encodeUtf8(plain);
}

const SetText& Text::layout() const {
  prepare();
  return set_;
}

void Text::prepare() const {
  Fonts& fonts = runtime().fonts();
  if (generation_ == fonts.generation() && box_ == extent()) return;
  // Noted before any glyph is fetched: should the atlas move to a new generation meanwhile, the
  // next call prepares again.
  generation_ = fonts.generation();
  box_ = extent();
  set_ = typeset(parseMarkup(markup_, style_.size, style_.color), style_, box_, fonts);

  // Glyphs are drawn at the size they have on the screen, and placed on whole pixels.
  const float scale = runtime().screen().layoutScale();
  const auto addGlyph = [&](const SetText::Letter& letter, bool outline) {
    const StyledCharacter& c = letter.style;
    // At size 24 and scale 1.5 a glyph is 36 pixels high and its stroke is 3.24, rounded up to 4.
    const int stroke = outline ? toInt(std::ceil(c.size * scale * outlineWidth)) : 0;
    Tile tile = fonts.glyph({c.character, toInt(c.size * scale + 0.5f), stroke, c.bold});
    if (tile.box.size().x <= 0) return;
    const Vec2 pen = rounded(letter.pen * scale);
    tile.box = {(tile.box.min + pen) / scale, (tile.box.max + pen) / scale};
    glyphs_.push_back({tile, outline ? style_.outline : c.color});
  };
  glyphs_.clear();
  // All outlines go in before the first face, so that no letter's outline covers its neighbour.
  if (style_.outline.a > 0)
    for (const SetText::Letter& letter : set_.letters) addGlyph(letter, true);
  for (const SetText::Letter& letter : set_.letters) addGlyph(letter, false);
}

void Text::paint(const Painter& painter) const {
  prepare();
  Painter snapped = painter;
  snapped.transform.origin = rounded(painter.transform.origin);
  for (const Glyph& glyph : glyphs_) snapped.tile(glyph.tile, glyph.color);
}

}  // namespace platform
