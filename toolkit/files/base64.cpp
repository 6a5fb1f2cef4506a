// The Base64 codec.  The decoder is lenient by design: it never rejects
// input, so that a damaged record file still loads as far as it can.

#include "toolkit/files/base64.h"

#include <array>

namespace {

// Fixed for the life of the process; the decoding table is derived from it
// at compile time, so both are in place before any code runs.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Index of each byte in the alphabet; -1 for "=" and every other byte.
constexpr std::array<int8_t, 256> kValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  }
  return values;
}();

// The value of the character at `index`; -1 past the end.
int ValueAt(std::string_view text, std::size_t index) {
  return index < text.size() ? kValues[static_cast<unsigned char>(text[index])] : -1;
}

// The low 8 bits of a two's-complement sum, as a byte.
char LowByte(int sum) { return static_cast<char>(static_cast<unsigned char>(sum & 0xFF)); }

std::string_view BytesOf(const char* bytes, int32_t length) {
  if (bytes == nullptr || length <= 0) return {};
  return {bytes, static_cast<std::size_t>(length)};
}

}  // namespace

namespace tk {

std::string Encode64(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  for (std::size_t in = 0, out = 0; in < bytes.size(); in += 3, out += 4) {
    const std::size_t left = bytes.size() - in;
    // A missing second or third byte counts as 0; its characters stay "=".
    const unsigned b0 = static_cast<unsigned char>(bytes[in]);
    const unsigned b1 = left > 1 ? static_cast<unsigned char>(bytes[in + 1]) : 0;
    const unsigned b2 = left > 2 ? static_cast<unsigned char>(bytes[in + 2]) : 0;
    text[out] = kAlphabet[b0 >> 2];
    text[out + 1] = kAlphabet[((b0 & 3) << 4) + (b1 >> 4)];
    if (left > 1) text[out + 2] = kAlphabet[((b1 & 15) << 2) + (b2 >> 6)];
    if (left > 2) text[out + 3] = kAlphabet[b2 & 63];
  }
  return text;
}

std::string Decode64(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  // Groups sit at fixed places: a character outside the alphabet is not
  // skipped but takes its place, so everything after it shifts.
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const int c1 = ValueAt(text, at);
    const int c2 = ValueAt(text, at + 1);
    const int c3 = ValueAt(text, at + 2);
    const int c4 = ValueAt(text, at + 3);
    // Only the second value of each pair decides; a first value of -1 still
    // takes part, and its bits end up in the byte.
    if (c2 >= 0) bytes += LowByte(4 * c1 + c2 / 16);
    if (c3 >= 0) bytes += LowByte(16 * c2 + c3 / 4);
    if (c4 >= 0) bytes += LowByte(64 * c3 + c4);
  }
  return bytes;
}

bool IsEncoded64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  const std::size_t pads = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  const std::size_t characters = text.size() - pads;
  for (std::size_t i = 0; i < characters; ++i) {
    if (ValueAt(text, i) < 0) return false;
  }
  if (pads == 0) return true;
  // The encoder fills the bits after the last byte with zeros.
  return (ValueAt(text, characters - 1) & (pads == 2 ? 0x0F : 0x03)) == 0;
}

}  // namespace tk

TK_API int32_t TK_CALL ISBASE64(const char* text, int32_t length) {
  return tk::IsEncoded64(BytesOf(text, length)) ? 1 : 0;
}

// A result longer than memory allows (or than a string can hold) gives "".
TK_API TkString TK_CALL ENCODE64(const char* bytes, int32_t length) try {
  return tk::MakeString(tk::Encode64(BytesOf(bytes, length)));
} catch (...) {
  return tk::MakeString({});
}

TK_API TkString TK_CALL DECODE64(const char* text, int32_t length) try {
  return tk::MakeString(tk::Decode64(BytesOf(text, length)));
} catch (...) {
  return tk::MakeString({});
}
