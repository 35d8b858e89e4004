// The browser draws its glyphs with stb_truetype; they must match the desktop's closely enough that text is
// laid out and looks the same.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/desktop/window.h"
#include "platform/text/faces.h"
#include "platform/text/utf8.h"
#include "platform/web/stb_faces.h"

namespace platform {
namespace {

// Kana, kanji, Latin, digits and the symbols that the game's texts use.
const std::u32string sample =
    U"あいうえおかがきゃっをんアイウエオカガキャッヲンー漢字戦車弾名前進端末保存自動公開遊"
    U"ABCQRSWXYZabgjpqxyz0123456789★☆【】＊ＯＫ…！？、。・「」（）～♪←→×÷+-%:/";

/// The correlation of two glyphs' coverage, laid over each other where their corners say.
double correlation(const GlyphInk& a, const GlyphInk& b) {
  // The box spans both glyphs together rather than their overlap, so ink that one has and the
  // other lacks at the same place lowers the result.
  const int left = toInt(std::min(a.corner.x, b.corner.x)), bottom = toInt(std::min(a.corner.y, b.corner.y));
  const int right = toInt(std::max(a.corner.x + a.width, b.corner.x + b.width));
  const int top = toInt(std::max(a.corner.y + a.height, b.corner.y + b.height));
  // Corners count y upwards, while rows of coverage run from the top down. A glyph 3 high with its
  // corner at y = 5 has y = 7 in row 5 + 3 - 1 - 7 = 0 and y = 5 in row 2. Outside its own box a
  // glyph reads as 0.
  const auto at = [](const GlyphInk& ink, int x, int y) -> double {
    const int column = x - toInt(ink.corner.x), row = toInt(ink.corner.y) + ink.height - 1 - y;
    if (column < 0 || column >= ink.width || row < 0 || row >= ink.height) return 0;
    return ink.coverage[row * ink.width + column];
  };
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0, n = 0;
  for (int y = bottom; y < top; ++y)
    for (int x = left; x < right; ++x) {
      const double va = at(a, x, y), vb = at(b, x, y);
      sa += va, sb += vb, saa += va * va, sbb += vb * vb, sab += va * vb, ++n;
    }
  const double cov = sab - sa * sb / n, var = (saa - sa * sa / n) * (sbb - sb * sb / n);
  // Coverage that is the same all over the box makes var 0, and an empty box makes it NaN through
  // n = 0. Neither is above 0, so both give 1 and the division is skipped.
  return var > 0 ? cov / std::sqrt(var) : 1;
}

TEST(StbFaces, DrawLikeTheDesktopsFaces) {
  const std::string folder = (assetFolder() / "fonts").string();
  const auto desktop = Fonts::Faces::open(folder);
  const auto browser = openStbFaces(folder);

  for (const char32_t character : sample) {
    const std::string shown = encodeUtf8(std::u32string(1, character));
    ASSERT_EQ(browser->has(character), desktop->has(character)) << shown;
    // Together with the line before, this puts the character in both sets of faces; two sets that
    // both lacked it would otherwise agree on nothing.
    ASSERT_TRUE(desktop->has(character)) << shown;
    for (const bool bold : {false, true}) {
      for (const int size : {20, 37, 200})
        EXPECT_NEAR(browser->advance(character, bold, size), desktop->advance(character, bold, size), 1)
            << shown << " bold " << bold << " at " << size;
      for (const auto& [size, outline] : {std::pair{22, 0}, {48, 0}, {96, 0}, {30, 2}, {60, 4}}) {
        const Fonts::GlyphKey key{character, size, outline, bold};
        const GlyphInk expected = desktop->draw(key), drawn = browser->draw(key);
        const std::string what = shown + (bold ? " bold" : "") + " at " + std::to_string(size) +
                                 " outlined " + std::to_string(outline);
        // Stops here if one glyph has ink and the other none, since the comparisons below would
        // then say little.
        ASSERT_EQ(drawn.width > 0, expected.width > 0) << what;
        EXPECT_NEAR(drawn.corner.x, expected.corner.x, 2) << what;
        EXPECT_NEAR(drawn.corner.y, expected.corner.y, 2) << what;
        EXPECT_NEAR(drawn.width, expected.width, 2) << what;
        EXPECT_NEAR(drawn.height, expected.height, 2) << what;
        EXPECT_GT(correlation(drawn, expected), 0.9) << what;
      }
    }
  }
}

TEST(StbFaces, KnowNothingOfCharactersThatNoFaceHas) {
  const auto browser = openStbFaces((assetFolder() / "fonts").string());
  EXPECT_FALSE(browser->has(U'\U0001F9FF'));
  EXPECT_EQ(browser->advance(U'\U0001F9FF', false, 20), 0);
  EXPECT_EQ(browser->draw({U'\U0001F9FF', 20, 0, false}).width, 0);
  // A space has no ink to draw, so it too comes out with width 0.
  EXPECT_EQ(browser->draw({U' ', 20, 0, false}).width, 0);
}

}  // namespace
}  // namespace platform
