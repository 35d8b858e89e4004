/*
 * Places styled characters in a box, measured from its centre with y upwards. Paragraph looks up
 * the advances once at full size; typeset then breaks the lines anew for smaller and smaller
 * scales until the block fits or the scale falls below its limit. A last pass goes down the lines
 * and gives the letters their pens, leaving out what still sticks out.
 */
#include "platform/text/typesetter.h"

#include "platform/text/fonts.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// The scale is tested after the layout, so the last one tried is the first below this limit, about
// 0.397.
constexpr float smallestShrink = 0.4f;
constexpr std::size_t mostCharacters = 2000;
/// The middle of a Japanese character lies this far above the baseline, as a fraction of its size.
constexpr float middleAboveBaseline = 0.37f;

struct Line {
  std::size_t first = 0, end = 0;
  float width = 0, size = 0;
};

// Runs of printable ASCII stay whole, while Japanese may break between most characters, except
// before closing punctuation and small kana or after an opening bracket.
bool mayBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view neverFirst =
      U"、。，．・：！？ー…」』）】ゃゅょっぁぃぅぇぉャュョッァィゥェォ,.!?)%";
  constexpr std::u32string_view neverLast = U"「『（【(";
  const auto inWord = [](char32_t c) { return c > ' ' && c < 0x7f; };
  return neverFirst.find(after) == neverFirst.npos && neverLast.find(before) == neverLast.npos &&
         !(inWord(before) && inWord(after));
}

class Paragraph {
 public:
  // Keeps only a view of the text and a reference to the style, so both must outlive the
  // paragraph.
  Paragraph(std::span<const StyledCharacter> text, const TextStyle& style, Fonts& fonts)
      : text_(text), style_(style) {
    for (const StyledCharacter& c : text)
      advances_.push_back(isControl(c.character) ? 0 : fonts.advance(c.character, c.bold) * c.size);
  }

  [[nodiscard]] float advance(std::size_t i) const { return advances_[i]; }

  [[nodiscard]] std::vector<Line> lines(float width) const {
    std::vector<Line> broken;
    for (std::size_t first = 0; first < text_.size();) {
      Line line{first, endOfLine(first, width)};
      for (std::size_t i = first; i < line.end; ++i) {
        line.width += advances_[i];
        // A newline lends its size only to a line that holds nothing else, which gives empty lines
        // their height.
        if (text_[i].character != '\n' || i == first) line.size = std::max(line.size, text_[i].size);
      }
      broken.push_back(line);
      first = line.end;
    }
    return broken;
  }

  /// The space between lines counts, but none above the first or below the last.
  [[nodiscard]] Vec2 sizeOf(std::span<const Line> broken) const {
    Vec2 size;
    for (const Line& line : broken)
      size = {std::max(size.x, line.width), size.y + line.size * style_.lineHeight};
    // Two lines of size 20 at a line height of 1.3 add up to 52; taking off half a gap at either
    // end, 6 in all, leaves 46.
    if (!broken.empty()) size.y -= (broken.front().size + broken.back().size) * (style_.lineHeight - 1) / 2;
    return size;
  }

 private:
  [[nodiscard]] std::size_t endOfLine(std::size_t first, float width) const {
    std::size_t lastBreak = first;
    float used = 0;
    for (std::size_t i = first; i < text_.size(); ++i) {
      if (text_[i].character == '\n') return i + 1;
      if (i > first && mayBreakBetween(text_[i - 1].character, text_[i].character)) lastBreak = i;
      used += advances_[i];
      // Without an allowed break the line is cut before the character that overflows. The first
      // character is always kept, or lines() would never advance.
      if (style_.wrap && used > width && i > first) return lastBreak > first ? lastBreak : i;
    }
    return text_.size();
  }

  std::span<const StyledCharacter> text_;
  const TextStyle& style_;
  std::vector<float> advances_;
};

/// Where something begins that leaves `spare` room, when it is aligned to the start, the middle or the end.
template <class Alignment>
float indent(Alignment alignment, float spare) {
  // Relies on the enumerators' order, 0, 1 and 2: of 100 spare pixels, 0, 50 or 100 go in front.
  // Text that is too large begins at the start edge.
  return std::max(spare, 0.f) * static_cast<float>(alignment) / 2;
}

}  // namespace

SetText typeset(std::span<const StyledCharacter> text, const TextStyle& style, Vec2 box, Fonts& fonts) {
  text = text.first(std::min(text.size(), mostCharacters));
  const Paragraph paragraph(text, style, fonts);
  // Half a pixel of grace, so that rounding alone does not shrink a text that just fits.
  const Vec2 room = box + Vec2{0.5f, 0.5f};

  SetText set;
  std::vector<Line> lines;
  for (;; set.shrink *= 0.95f) {
    // Widening the room stands in for shrinking the text: at a scale of 0.5, a box of 100 breaks
    // lines as one of 200 would.
    lines = paragraph.lines(room.x / set.shrink);
    set.size = paragraph.sizeOf(lines) * set.shrink;
    if ((set.size.x <= room.x && set.size.y <= room.y) || set.shrink < smallestShrink) break;
  }

  float top = box.y / 2 - indent(style.vertical, box.y - set.size.y);
  for (const Line& line : lines) {
    const float size = line.size * set.shrink, leading = size * (style.lineHeight - 1) / 2;
    if (&line != &lines.front()) top -= leading;
    // The first line is exempt, so a box that is too low still shows something.
    if (&line != &lines.front() && top - size < box.y / 2 - room.y) break;
    // Half the size down lies the line's middle, and the baseline 0.37 below that: 17.4 under the
    // top for size 20. Smaller letters of the line share this baseline.
    Vec2 pen{indent(style.align, box.x - line.width * set.shrink) - box.x / 2,
             top - size * (0.5f + middleAboveBaseline)};
    for (std::size_t i = line.first; i < line.end; ++i) {
      const float advance = paragraph.advance(i) * set.shrink;
      if (pen.x + advance > room.x - box.x / 2 + 0.5f) break;
      StyledCharacter letter = text[i];
      letter.size *= set.shrink;
      if (!isControl(letter.character)) set.letters.push_back({letter, pen});
      pen.x += advance;
    }
    top -= size + leading;
  }
  return set;
}

}  // namespace platform
