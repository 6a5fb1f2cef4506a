// Reading a field exactly: what the ANSI code page holds comes back as its
// bytes, anything it would replace comes back as nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ui/controls/field_text.h"

namespace {

struct CodePageCase {
  const char* name;
  std::wstring text;
  std::optional<std::string> stored;
};

// Chosen for the Western code page (1252), which the test sessions use.
const CodePageCase kCases[] = {
    {"Empty", L"", std::string{}},
    {"Ascii", L"alice@example.com", std::string("alice@example.com")},
    {"WesternLetters", L"caf\u00E9-\u00FC\u00DF", std::string("caf\xE9-\xFC\xDF")},
    {"EuroSign", L"\u20AC5", std::string("\x80" "5")},
    {"PolishLetters", L"\u0141\u00F3d\u017A-\u017C\u00F3\u0142w", std::nullopt},
    {"MinusSignHasOnlyALookAlike", L"a\u2212b", std::nullopt},
    {"ChineseCharacter", L"\u4E2D", std::nullopt},
    {"EmojiSurrogatePair", L"\xD83D\xDE00", std::nullopt},
    {"LoneSurrogate", L"x\xD800", std::nullopt},
    {"LongText", std::wstring(100000, L'x'), std::string(100000, 'x')},
};

class CodePage : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePage, StoresOnlyWhatItHoldsExactly) {
  ASSERT_EQ(GetACP(), 1252u) << "the cases are chosen for the Western code page";
  EXPECT_EQ(pb::ToAnsiExactly(GetParam().text), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Texts, CodePage, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CodePageCase>& param) {
                           return param.param.name;
                         });

}  // namespace
