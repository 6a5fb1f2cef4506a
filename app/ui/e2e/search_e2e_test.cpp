// Typing in the search field selects the first row whose login or
// password holds the text, ignoring case.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using Search = ProgramTest;

struct Query {
  const char* text;
  int row;
};

TEST_F(Search, TypingSelectsTheFirstMatchingRow) {
  StartBook({"alice", "Garden7", "Bob", "kitchen", "carol", "bobcat"});
  const HWND search = Gadget(Main(), pb::kSearchField);
  // Each query typed into an emptied field; the selection follows.
  static constexpr Query kQueries[] = {
      {"BO", 1},       // login of the second entry, other case
      {"gard", 0},     // only in the first entry's password
      {"cat", 2},      // only in the third entry's password
      {"bob", 1},      // login of row 1 before the password of row 2
  };
  for (const Query& query : kQueries) {
    ClearField(search);
    ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == -1; }))
        << "an empty search field left row " << SelectedRow() << " selected";
    TypeInto(search, query.text);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == query.row; }))
        << "\"" << query.text << "\" selected row " << SelectedRow();
  }
  // A text found nowhere selects nothing.
  TypeInto(search, "xyz");
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == -1; }))
      << "\"bobxyz\" left row " << SelectedRow() << " selected";
}

// A hit, then more letters that match nothing: no row stays selected, so
// Delete (and Edit, and the copies) cannot act on the earlier hit, which
// may lie out of sight.
TEST_F(Search, AfterAQueryFoundNowhereDeleteRemovesNothing) {
  const std::vector<std::string> book{"alice", "pw1", "bob", "pw2", "eve", "pw3"};
  StartBook(book);
  const HWND search = Gadget(Main(), pb::kSearchField);
  TypeInto(search, "eve");
  ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "\"eve\" selected row " << SelectedRow();
  TypeInto(search, "qqq");
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == -1; }))
      << "\"eveqqq\" left row " << SelectedRow() << " selected";
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  Settle(search);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"alice", "bob", "eve"})) << "Delete removed a row";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(book));
}

// What the user clicks in the list stays selected, whatever the focus did
// to the search field: Delete then removes the row clicked.
struct ClickCase {
  const char* name;
  const char* query;    // typed first ("" clicks into the empty field)
  int clicked;          // the row clicked afterwards
  std::vector<std::string> rowsAfterDelete;
};

const ClickCase kClickCases[] = {
    {"AfterAQuery", "car", 0, {"bob", "carol"}},
    {"AfterFocusingTheEmptyField", "", 1, {"alice", "carol"}},
};

class SearchClick : public ProgramTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(SearchClick, TheRowClickedStaysSelectedForDelete) {
  const ClickCase& c = GetParam();
  StartBook({"alice", "pw1", "bob", "pw2", "carol", "pw3"});
  const HWND search = Gadget(Main(), pb::kSearchField);
  if (c.query[0] != '\0') {
    TypeInto(search, c.query);
    ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "the query found nothing";
    SelectRow(c.clicked);
  } else {
    SelectRow(c.clicked);
    Focus(search);
  }
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  EXPECT_TRUE(PumpUntil([&] { return Rows() == c.rowsAfterDelete; }))
      << "Delete removed another row: the list shows " << ::testing::PrintToString(Rows());
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchClick, testing::ValuesIn(kClickCases),
                         [](const testing::TestParamInfo<ClickCase>& param) {
                           return param.param.name;
                         });

struct ListTyping {
  const char* name;
  const char* searched;  // typed into the search field first, then Enter
  int clicked;           // else a click on this row
  const char* typed;     // then typed while the list has the caret
  const char* search;    // what the search field shows afterwards
  int row;               // and the row its search selected
};

void PrintTo(const ListTyping& c, std::ostream* out) { *out << c.name; }

class TypingInTheList : public ProgramTest, public ::testing::WithParamInterface<ListTyping> {};

// Characters typed while the list has the caret go on the end of the
// search field's text, the caret with them: the list does not jump to a
// row by its first letter.
TEST_P(TypingInTheList, GoesOnInTheSearchField) {
  const ListTyping& c = GetParam();
  StartBook({"alice", "pw1", "bob", "pw2", "carol", "pw3", "rob", "pw4"});
  const HWND search = Gadget(Main(), pb::kSearchField);
  const HWND list = Gadget(Main(), pb::kLoginList);
  if (c.searched != nullptr) {
    TypeInto(search, c.searched);
    PressKey(VK_RETURN);
  } else {
    SelectRow(c.clicked);
  }
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == list; }))
      << "the list did not take the caret";
  TypeText(c.typed);
  EXPECT_TRUE(PumpUntil([&] { return TextOf(search) == c.search; }))
      << "the search field shows \"" << TextOf(search) << "\"";
  EXPECT_EQ(Book().ThreadState().hwndFocus, search) << "the caret stayed in the list";
  EXPECT_EQ(SelectedRow(), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    E2E, TypingInTheList,
    ::testing::Values(ListTyping{"AfterEnterInTheSearch", "ca", -1, "r", "car", 2},
                      ListTyping{"AfterAClickOnARow", nullptr, 0, "rob", "rob", 3}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tktest
