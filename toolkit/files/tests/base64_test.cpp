// The Base64 codec: RFC 4648 vectors, the lenient decoder's rules, and a
// round trip over random byte strings through the exported operations.

#include "toolkit/files/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

std::string Encoded(std::string_view bytes) {
  return tk::TakeString(ENCODE64(bytes.data(), static_cast<int32_t>(bytes.size())));
}

std::string Decoded(std::string_view text) {
  return tk::TakeString(DECODE64(text.data(), static_cast<int32_t>(text.size())));
}

// Bytes as hex, so that a failing case shows zero and high bytes.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    hex += {kDigits[value >> 4], kDigits[value & 15], ' '};
  }
  return hex;
}

struct Vector {
  std::string bytes;
  std::string text;
};

// RFC 4648 section 10, then zero and high bytes.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\0"s, "AA=="},
    {"\0\0\0"s, "AAAA"},
    {"a\0b"s, "YQBi"},
    {"\x80", "gA=="},
    {"\xFF\xFE\xFD", "//79"},
    {"\xFB\xEF\xBE", "++++"},
};

class Base64Vectors : public testing::TestWithParam<Vector> {};

TEST_P(Base64Vectors, EncodeAndDecode) {
  const Vector& v = GetParam();
  EXPECT_EQ(Encoded(v.bytes), v.text) << "bytes " << Hex(v.bytes);
  EXPECT_EQ(Hex(Decoded(v.text)), Hex(v.bytes)) << "text \"" << v.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors, testing::ValuesIn(kVectors));

struct Lenient {
  const char* name;
  std::string text;
  std::string bytes;
};

const Lenient kLenientCases[] = {
    {"TwoCharactersGiveOneByte", "Zg", "f"},
    {"ThreeCharactersGiveTwoBytes", "Zm8", "fo"},
    {"OneCharacterGivesNothing", "Z", ""},
    {"FiveCharactersLeaveLastAlone", "Zm9vY", "foo"},
    {"PadDoesNotStop", "Zg==Zm8=", "ffo"},
    {"PadInTheMiddleOfAGroup", "QQ=x", "A\xF1"},
    // The space takes a place with value -1; its group's first byte is
    // (4 * -1 + 24 / 16) mod 256, and the grouping after it shifts.
    {"SpaceMisaligns", "Zm9v YmFy", "foo\xFD\x89\x85"},
    {"LineBreakMisaligns", "Zm9v\r\nYmFy", "foo\xF6&\x17"},
    {"LeadingPadTakesPart", "=AAA", "\xFC\0\0"s},
    {"SecondValueDecides", "A=AA", "\xF0\0"s},
    {"UrlAlphabetIsUnknown", "-_-_", ""},
    {"HighBytesAreUnknown", "\xFF\x80\xC3\xA9", ""},
    {"ZeroByteIsUnknown", "Zg\0="s, "f"},
    {"OnlyPads", "====", ""},
};

class Base64Lenient : public testing::TestWithParam<Lenient> {};

TEST_P(Base64Lenient, DecodesByFixedGroups) {
  const Lenient& c = GetParam();
  EXPECT_EQ(Hex(Decoded(c.text)), Hex(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(Cases, Base64Lenient, testing::ValuesIn(kLenientCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Base64, NullOrNegativeLengthIsEmpty) {
  for (TkString result : {ENCODE64(nullptr, 4), ENCODE64("abc", -1), DECODE64(nullptr, 4), DECODE64("Zg==", 0)}) {
    ASSERT_NE(result, nullptr) << "results are never null";
    EXPECT_EQ(STRINGLENGTH(result), 0);
    FREESTRING(result);
  }
}

TEST(Base64, EncodedLengthAndPadding) {
  const struct {
    std::size_t bytes;
    std::size_t characters;
    std::string_view tail;
  } cases[] = {{1, 4, "=="}, {2, 4, "="}, {3, 4, ""}, {4, 8, "=="}};
  for (const auto& c : cases) {
    const std::string text = Encoded(std::string(c.bytes, 'x'));
    EXPECT_EQ(text.size(), c.characters) << c.bytes << " bytes";
    EXPECT_EQ(text.find('='), c.tail.empty() ? std::string::npos : text.size() - c.tail.size()) << c.bytes << " bytes";
  }
}

// Random strings favouring zero and high bytes: every one must survive the
// round trip, and two encodings joined must decode to the two joined.
TEST(Base64, RoundTripOfRandomBytes) {
  std::mt19937 rng(4648);
  std::uniform_int_distribution<int> length(0, 64);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> kind(0, 3);
  auto random_bytes = [&] {
    std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
    for (char& b : bytes) {
      const int k = kind(rng);
      b = static_cast<char>(k == 0 ? 0 : k == 1 ? 0x80 + byte(rng) / 2 : byte(rng));
    }
    return bytes;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string first = random_bytes();
    const std::string second = random_bytes();
    const std::string text = Encoded(first);
    ASSERT_EQ(text.size(), (first.size() + 2) / 3 * 4) << Hex(first);
    ASSERT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    ASSERT_EQ(Hex(Decoded(text)), Hex(first)) << "text " << text;
    ASSERT_EQ(Hex(Decoded(text + Encoded(second))), Hex(first + second)) << "joined after " << text;
  }
}

TEST(Base64, ConvenienceMatchesExports) {
  const std::string bytes = "\0\xFFpass"s;
  EXPECT_EQ(tk::Encode64(bytes), Encoded(bytes));
  EXPECT_EQ(tk::Decode64(tk::Encode64(bytes)), bytes);
}

// The strict check: only what the encoder writes.  The damaged line
// "QUJD\r\nRA==" decodes leniently to five wrong bytes; this check tells it.
struct StrictCase {
  std::string text;
  bool encoded;
};

const StrictCase kStrictCases[] = {
    {"", true},
    {"Zg==", true},
    {"Zm8=", true},
    {"Zm9vYmFy", true},
    {"QUJD\r\nRA==", false},
    {"Zh==", false},          // bits after the last byte
    {"Zm9=", false},          // bits after the last byte
    {"Zg=", false},           // a group cut short
    {"Z===", false},          // three pads
    {"Zg==Zg==", false},      // a pad before the end
    {"Zm9v\0AAA"s, false},    // a zero byte
    {"Zm 9v", false},
    {"Zm9v\xC3\xA9", false},
};

class Base64Strict : public testing::TestWithParam<StrictCase> {};

TEST_P(Base64Strict, TellsWhatTheEncoderWrites) {
  const StrictCase& c = GetParam();
  EXPECT_EQ(tk::IsEncoded64(c.text), c.encoded) << Hex(c.text);
  EXPECT_EQ(ISBASE64(c.text.data(), static_cast<int32_t>(c.text.size())), c.encoded ? 1 : 0) << Hex(c.text);
  if (c.encoded) {
    EXPECT_EQ(Encoded(Decoded(c.text)), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Base64Strict, testing::ValuesIn(kStrictCases));

TEST(Base64, EveryEncodingPassesTheStrictCheck) {
  std::mt19937 random(7);
  for (int i = 0; i < 500; ++i) {
    std::string bytes(static_cast<std::size_t>(random() % 20), '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    EXPECT_TRUE(tk::IsEncoded64(tk::Encode64(bytes))) << Hex(bytes);
  }
}

}  // namespace
