/*
 * Converts int arrays to Base64 text and back for the save in save.cpp. encodeWords lays out the
 * bytes and toBase64 spells them. decodeWords runs the same path backwards and gives up when a
 * check fails, so a caller gets whole words or nothing.
 */
#include "core/save_text.h"

#include <cstdint>

namespace pelka {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t intArrayType = 1;

std::string toBase64(const Bytes& bytes) {
  std::string text;
  std::uint32_t pending = 0;
  int bits = 0;
  for (const std::uint8_t byte : bytes) {
    pending = pending << 8 | byte;
    for (bits += 8; bits >= 6; bits -= 6) text += alphabet[(pending >> (bits - 6)) & 63];
  }
  // Two or four bits can remain after the loop, and zeros fill them up on the right: the single
  // byte 1 becomes "AQ==".
  if (bits > 0) text += alphabet[(pending << (6 - bits)) & 63];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

std::optional<Bytes> fromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // At most two padding signs are dropped. One anywhere else is not in the alphabet and fails the
  // search below.
  for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);

  Bytes bytes;
  std::uint32_t pending = 0;
  int bits = 0;
  for (const char letter : text) {
    const std::size_t digit = alphabet.find(letter);
    if (digit == std::string_view::npos) return std::nullopt;
    pending = pending << 6 | static_cast<std::uint32_t>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(pending >> bits));
    }
  }
  return bytes;
}

}  // namespace

std::string encodeWords(std::span<const int> words) {
  Bytes bytes{intArrayType};
  for (const int word : words)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  return toBase64(bytes);
}

std::optional<std::vector<int>> decodeWords(std::string_view text) {
  const auto bytes = fromBase64(text);
  // The type byte leaves a remainder of 1, and testing the size first keeps front() off an empty
  // array.
  if (!bytes || bytes->size() % 4 != 1 || bytes->front() != intArrayType) return std::nullopt;

  std::vector<int> words(bytes->size() / 4);
  for (std::size_t i = 0; i < words.size() * 4; ++i) words[i / 4] |= (*bytes)[1 + i] << (8 * (i % 4));
  return words;
}

}  // namespace pelka
