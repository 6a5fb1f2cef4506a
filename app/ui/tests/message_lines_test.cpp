// The program's messages in lines: long lines broken at a space, a path
// after a backslash (never between a folder's name and its backslash),
// and in the message font no line wider than a message box shows whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ui/start/message_lines.h"
#include "app/ui/view/failure_messages.h"
#include "toolkit/base/win.h"

namespace {

struct Wrap {
  const char* name;
  const char* text;
  std::size_t width;
  const char* wrapped;
};

const Wrap kWraps[] = {
    {"ShortLineStays", "a short line", 20, "a short line"},
    {"BreaksAtTheLastSpace", "one two three four", 10, "one two\nthree four"},
    {"BreaksAfterABackslash", "C:\\aaaa\\bbbb\\cccc", 9, "C:\\aaaa\\\nbbbb\\cccc"},
    {"CutsAWordWithNoPlaceToBreak", "abcdefghij", 4, "abcd\nefgh\nij"},
    {"KeepsItsOwnLines", "one\n\ntwo three", 5, "one\n\ntwo\nthree"},
    // Where the line is full just after "data", the path goes on the next
    // line whole.
    {"KeepsAFolderWithItsBackslash", "a copy beside data\\Dat.dat.", 17,
     "a copy beside\ndata\\Dat.dat."},
};

class WrappedLines : public testing::TestWithParam<Wrap> {};

TEST_P(WrappedLines, BreaksOnlyLongLines) {
  EXPECT_EQ(pb::WrappedLines(GetParam().text, GetParam().width), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrappedLines, testing::ValuesIn(kWraps),
                         [](const testing::TestParamInfo<Wrap>& param) { return param.param.name; });

TEST(WrappedLinesOfAPath, NoLineIsLongerThanTheWidth) {
  const std::string path = "C:\\" + std::string(100, 'x') + "\\" + std::string(70, 'y') + "\\data";
  std::istringstream lines(pb::WrappedLines("See " + path + " here.", 64));
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 64u) << line;
}

std::string Spaced(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

// One of the program's longest messages about its record file, in the
// message box's lines: broken only at spaces, and none starts with a
// backslash.
TEST(MessageBoxLines, BreakAtSpacesNeverBeforeABackslash) {
  pb::SaveOutcome changed{};
  changed.stop = pb::SaveStop::kChanged;
  const std::string message = pb::SaveFailureText(changed);
  ASSERT_NE(message.find("data\\Dat.dat"), std::string::npos);
  const std::string shown = pb::MessageBoxLines(message);
  EXPECT_NE(shown, message) << "the message was not broken into lines";
  EXPECT_EQ(Spaced(shown), Spaced(message));
  std::istringstream lines(shown);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind('\\', 0), 0u) << "a line starts with a backslash: " << line;
  }
}

}  // namespace
