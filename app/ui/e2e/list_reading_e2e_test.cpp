// Another program can read the login list as screen readers and automation
// tools do (LB_GETTEXTLEN, then LB_GETTEXT with a buffer of that size), in
// UTF-16 and in the ANSI code page, whatever the rows' length: it gets every
// row whole and the program goes on running.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"

namespace tktest {
namespace {

struct LongRow {
  const char* name;
  std::size_t length;
};

// 5,000 characters once ended the program: a translation of the request on
// its way to the list went through a buffer of 512.
const LongRow kLongRows[] = {
    {"FiveThousand", 5000},
    {"HundredThousand", 100000},
};

class ReadFromOutside : public ProgramTest, public testing::WithParamInterface<LongRow> {};

std::wstring WideRow(HWND list, int row) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length < 0) return L"<LB_ERR>";
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
  return text;
}

// The ANSI request sized as the documentation says: LB_GETTEXTLEN's answer
// plus one.  Wine hands the text over in UTF-16 across processes whichever
// variant is asked, so the buffer is made twice as large and the first
// terminating zero, of either width, ends the text.
std::string AnsiRow(HWND list, int row) {
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length < 0) return "<LB_ERR>";
  std::string buffer((static_cast<std::size_t>(length) + 1) * 2, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer.data()));
  if (buffer.size() >= 2 && buffer[0] != '\0' && buffer[1] == '\0') {
    std::wstring wide(reinterpret_cast<const wchar_t*>(buffer.data()));
    return std::string(wide.begin(), wide.end());
  }
  return std::string(buffer.c_str());
}

TEST_P(ReadFromOutside, GetsEveryRowWholeAndTheProgramRuns) {
  const LongRow& c = GetParam();
  const std::string login(c.length, 'L');
  StartBook({"alice", "one", login, "two", "bob", "three"});
  const HWND list = Gadget(Main(), pb::kLoginList);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  const int longRow = 1;  // the list is sorted: alice, L..., bob
  const std::wstring wide = WideRow(list, longRow);
  ASSERT_TRUE(Book().Running()) << "the program ended during a UTF-16 read of a long row";
  EXPECT_EQ(wide.size(), c.length) << "the UTF-16 read got part of the row";
  EXPECT_EQ(wide, std::wstring(login.begin(), login.end()));
  const std::string ansi = AnsiRow(list, longRow);
  ASSERT_TRUE(Book().Running()) << "the program ended during an ANSI read of a long row";
  EXPECT_EQ(ansi.size(), c.length) << "the ANSI read got part of the row";
  EXPECT_EQ(WideRow(list, 0), L"alice");
  EXPECT_EQ(AnsiRow(list, 2), "bob");
  EXPECT_TRUE(Book().Running());
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadFromOutside, testing::ValuesIn(kLongRows),
                         [](const testing::TestParamInfo<LongRow>& param) {
                           return param.param.name;
                         });

}  // namespace
}  // namespace tktest
