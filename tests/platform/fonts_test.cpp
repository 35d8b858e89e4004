// The browser starts on faces cut down to the game's own texts and reopens the folder once the whole ones are
// in it; from then on, a character that only the whole faces have must draw as itself.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/desktop/window.h"
#include "platform/text/fonts.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(Fonts, DrawWhatOnlyTheWholeFacesHaveOnceReopened) {
  const support::TempFolder folder;
  const fs::path whole = assetFolder() / "fonts";
  constexpr std::array faces{"regular", "bold", "fallback"};
  for (const char* face : faces) {
    support::ChildProcess cut({"/usr/bin/python3", "-m", "fontTools.subset", (whole / face).string(),
                               "--text=ペ□", "--output-file=" + (folder / face).string()});
    ASSERT_EQ(cut.wait(), 0) << face;
  }
  Fonts fonts(folder.path().string()), drawn(whole.string());
  const Fonts::GlyphKey rare{U'鶴', 40, 0, false}, common{U'ペ', 40, 0, true};
  ASSERT_TRUE(drawn.has(rare.character));
  EXPECT_FALSE(fonts.has(rare.character));
  // Until then the stand-in takes its place.
  const Tile standIn = fonts.glyph({U'□', 40, 0, false});
  EXPECT_EQ(fonts.glyph(rare).box.min, standIn.box.min);
  const int generation = fonts.generation();

  for (const char* face : faces)
    fs::copy_file(whole / face, folder / face, fs::copy_options::overwrite_existing);
  fonts.reopen();
  EXPECT_GT(fonts.generation(), generation) << "the texts laid out with the cut faces must be laid out again";
  EXPECT_TRUE(fonts.has(rare.character));
  for (const Fonts::GlyphKey& key : {rare, common}) {
    EXPECT_EQ(fonts.glyph(key).box.min, drawn.glyph(key).box.min);
    EXPECT_EQ(fonts.glyph(key).box.max, drawn.glyph(key).box.max);
    EXPECT_EQ(fonts.advance(key.character, key.bold), drawn.advance(key.character, key.bold));
  }
}

}  // namespace
}  // namespace platform
