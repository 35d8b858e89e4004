/*
 * Checks which forms server::parseSubmission takes, where k0 is the id, k1 the name and k2 the
 * score. Most tests go through a helper that escapes every byte, so a refusal there is due to the
 * value itself; the last test passes raw forms to check the escaping.
 */
#include "server/submission.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

bool accepts(std::string_view id, std::string_view name, std::string_view score) {
  const auto escaped = [](std::string_view text) {
    std::string escapes;
    // Without the cast, a byte from 0x80 up could be a negative char and be formatted with a minus
    // sign.
    for (const char byte : text) escapes += fmt::format("%{:02x}", static_cast<unsigned char>(byte));
    return escapes;
  };
  const std::string form = fmt::format("k0={}&k1={}&k2={}", escaped(id), escaped(name), escaped(score));
  return server::parseSubmission(form).has_value();
}

bool acceptsName(std::string_view name) { return accepts("abcd0189", name, "1"); }

TEST(Submission, NamesAreUpToEightUtf16UnitsWithoutTheRefusedCharacters) {
  // A fish takes two UTF-16 units, so four make eight and are accepted, while one more letter
  // makes nine.
  for (const char* name : {"a", "abcdefgh", "ＡＢＣＤＥＦＧＨ", "🐟🐟🐟🐟", "é%#\\.(★)"})
    EXPECT_TRUE(acceptsName(name)) << name;
  for (const char* name : {"", "abcdefghi", "あいうえおかきくけ", "🐟🐟🐟🐟a", "あ\u3000い"})
    EXPECT_FALSE(acceptsName(name)) << name;
  // The sv literal leaves out the terminating NUL, which a loop over a plain literal would also
  // visit.
  for (const char refused : " \"'-&+/|:;<>=*?_,"sv)
    EXPECT_FALSE(acceptsName(std::string{'a', refused})) << refused;
}

TEST(Submission, NamesAreWellFormedAndHoldNoControlCharacter) {
  // With plain C strings the first name would end at its NUL and be tested as "a", which is
  // accepted.
  for (const std::string_view name : {
           "a\0b"sv, "a\n"sv, "\x7F"sv, "\xC2\x85"sv,        // controls
           "\x80"sv, "\xFF"sv, "\xE3\x81"sv, "\xE3\x81z"sv,  // stray and missing bytes
           "\xC1\x81"sv, "\xE0\x81\x81"sv,                   // overlong
           "\xED\xA0\x80"sv, "\xF4\x90\x80\x80"sv,           // a surrogate; beyond Unicode
       })
    EXPECT_FALSE(acceptsName(name)) << testing::PrintToString(name);
}

TEST(Submission, IdsAndScoresKeepTheirForm) {
  for (const char* id : {"", "abcdefg", "abcdefghi", "Abcdefgh", "abc_efgh"})
    EXPECT_FALSE(accepts(id, "a", "1")) << id;
  // The last score is 2^63, one more than a signed 64-bit integer holds.
  for (const char* score : {"", "-1", "-0", "+1", " 1", "1 ", "1.0", "1e3", "0x1", "9223372036854775808"})
    EXPECT_FALSE(accepts("abcdefgh", "a", score)) << score;
  EXPECT_TRUE(accepts("abcdefgh", "a", "0"));
}

TEST(Submission, AFormIsReadStrictly) {
  // An escape needs two hexadecimal digits, so "%-1" is refused although a lenient number parser
  // might read it as -1.
  for (const std::string name : {"B=C", "B+C", "B ", "B%", "B%4", "B%4z", "B%-1"})
    EXPECT_FALSE(server::parseSubmission("k0=abcdefgh&k2=1&k1=" + name)) << name;
  EXPECT_TRUE(server::parseSubmission("k0=abcdefgh&k2=1&k1=B%41"));
}

}  // namespace
