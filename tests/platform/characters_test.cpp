/*
 * Checks the table that sorts code points into kinds from two sides: the shape of the list that
 * characterRuns returns, and the answers of kindOf for chosen code points. A run is known by its
 * first code point and its kind, and reaches up to the start of the next one.
 */
#include "platform/text/characters.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Characters, RunsCoverEveryCodePointInOrderWithoutRepeatingAKind) {
  const auto runs = characterRuns();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.front().first, 0u);
  for (std::size_t i = 1; i < runs.size(); ++i) {
    // Starts must rise strictly, and two neighbours of the same kind would be a single run cut in
    // two.
    EXPECT_LT(runs[i - 1].first, runs[i].first) << i;
    EXPECT_NE(runs[i - 1].kind, runs[i].kind) << i;
  }
  EXPECT_LE(runs.back().first, 0x10ffffu);
}

// The middles of ranges that the database gives only by their ends, code points it does not list, and
// letters and symbols that draw nothing.
TEST(Characters, KindsFollowTheGeneralCategory) {
  using enum CharacterKind;
  // Close neighbours with different answers pin down the edges: U+2800 is Blank, U+2801 is
  // Visible. U+110000 is one past the last code point and must still get an answer.
  const std::pair<char32_t, CharacterKind> cases[] = {
      {U'A', Visible},    {U'9', Visible},    {U'〜', Visible},   {0x5fe0, Visible},  {0xac01, Visible},
      {0x2a6d0, Visible}, {0x1f41f, Visible}, {0x0378, Visible},  {0x1fae9, Visible}, {0xe01f0, Blank},
      {0x2801, Visible},  {0x1d15a, Visible}, {0x13443, Visible}, {0xffa0, Blank},    {0x115f, Blank},
      {0x1160, Blank},    {0x2800, Blank},    {0x13441, Blank},   {0x13442, Blank},   {0x1d159, Blank},
      {0xe0041, Unsafe},  {0xfe00, Mark},     {U' ', Blank},      {0x00a0, Blank},    {0x3000, Blank},
      {0x3164, Blank},    {0x0301, Mark},     {0x0903, Mark},     {0x20e3, Mark},     {0xfe0f, Mark},
      {0xe0100, Mark},    {0x0000, Unsafe},   {0x0085, Unsafe},   {0x00ad, Unsafe},   {0x200d, Unsafe},
      {0x202e, Unsafe},   {0x2066, Unsafe},   {0xfeff, Unsafe},   {0x2028, Unsafe},   {0x2029, Unsafe},
      {0xe123, Unsafe},   {0xf8ff, Unsafe},   {0xfabcd, Unsafe},  {0xdc00, Unsafe},   {0xfdd0, Unsafe},
      {0xfdef, Unsafe},   {0xfffe, Unsafe},   {0x1ffff, Unsafe},  {0x10ffff, Unsafe}, {0x110000, Unsafe}};
  for (const auto& [c, kind] : cases)
    EXPECT_EQ(kindOf(c), kind) << fmt::format("U+{:04X}", static_cast<std::uint32_t>(c));
}

}  // namespace
}  // namespace platform
