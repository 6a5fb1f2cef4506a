#include "app/book/tests/book_fixture.h"

#include <fstream>
#include <iterator>

#include "app/book/book_gadgets.h"
#include "app/book/record_book.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/files/base64.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"
#include "toolkit/windows/top_window.h"

namespace tktest {
namespace {

// The styles the main window gives its login list.
constexpr uint32_t kLoginListStyle = 0x300403;
constexpr uint32_t kLoginListExStyle = 0x200;

// One hidden window for the whole test program, the parent of every
// test's gadgets; it lives until the process ends.
HWND HostWindow() {
  static const HWND window = OpenWindow("record book test", 0, 0, 400, 300, WS_POPUP, 0);
  return window;
}

void CaptureFailure(const SaveFailure& failure) { Failures().push_back(failure); }

std::filesystem::path FreshFolder() {
  static int counter = 0;
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  std::filesystem::path folder;
  do {
    folder = std::filesystem::path(base) /
             ("pb_book_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter));
  } while (std::filesystem::exists(folder));
  std::filesystem::create_directories(folder / "data");
  return folder;
}

}  // namespace

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }

std::vector<std::string> Elements(TkList* book) {
  std::vector<std::string> elements;
  for (TkElement* element = FIRSTELEMENT(book); element != nullptr; element = NEXTELEMENT(book)) {
    elements.push_back(tk::TakeString(GETLIST_S(book)));
  }
  return elements;
}

Entries EntriesOf(TkList* book) {
  const std::vector<std::string> elements = Elements(book);
  EXPECT_EQ(elements.size() % 2, 0u) << "the book holds half an entry";
  Entries entries;
  for (std::size_t i = 0; i + 1 < elements.size(); i += 2) {
    entries.emplace_back(elements[i], elements[i + 1]);
  }
  return entries;
}

std::string RecordFileOf(const Entries& entries) {
  std::string bytes;
  for (const auto& [login, password] : entries) {
    for (const std::string* text : {&login, &password}) {
      bytes += tk::TakeString(ENCODE64(text->data(), static_cast<int32_t>(text->size())));
      bytes += "\r\n";
    }
  }
  return bytes;
}

void Fill(TkList* book, const Entries& entries) {
  for (const auto& [login, password] : entries) {
    ADDELEMENT_S(book, login.c_str());
    ADDELEMENT_S(book, password.c_str());
  }
}

std::vector<SaveFailure>& Failures() {
  static std::vector<SaveFailure> failures;
  return failures;
}

void BookTest::SetUp() {
  ASSERT_NE(HostWindow(), nullptr) << "OpenWindow failed, error " << GetLastError();
  ResetBook();
  ASSERT_NE(GadgetID(pb::kLoginListGadget), nullptr) << "no login list";
  ASSERT_NE(GadgetID(pb::kMessageLineGadget), nullptr) << "no message line";
  Failures().clear();
  SetSaveFailureReporter(&CaptureFailure);

  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  previousFolder_ = previous;
  folder_ = FreshFolder();
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.string().c_str())) << "error " << GetLastError();
}

void BookTest::TearDown() {
  SetSaveFailureReporter(nullptr);
  SetCurrentDirectoryA(previousFolder_.c_str());
  std::error_code ignored;
  if (Exists(RecordPath()))
    SetFileAttributesA(RecordPath().string().c_str(), FILE_ATTRIBUTE_NORMAL);
  std::filesystem::remove_all(folder_, ignored);
}

void BookTest::ResetBook() {
  UseGadgetList(HostWindow());
  // A constructor destroys the earlier gadget of its number, so the login
  // list and the message line start empty.
  ListBoxGadget(pb::kLoginListGadget, 0, 0, 300, 200, kLoginListStyle, kLoginListExStyle);
  TextGadget(pb::kMessageLineGadget, 0, 210, 300, 20, "", 0);
  CreateRecordBook();
}

std::vector<std::string> BookTest::Rows() const {
  std::vector<std::string> rows;
  const LRESULT count = SendMessageA(GadgetID(pb::kLoginListGadget), LB_GETCOUNT, 0, 0);
  for (int32_t row = 0; row < count; ++row) {
    rows.push_back(tk::TakeString(GetListBoxText(pb::kLoginListGadget, row)));
  }
  return rows;
}

std::vector<std::string> BookTest::LoginsOf(const Entries& entries) {
  std::vector<std::string> logins;
  for (const auto& entry : entries) logins.push_back(entry.first);
  return logins;
}

void BookTest::Select(int32_t row) const { SetItemListBox(pb::kLoginListGadget, row); }

int32_t BookTest::Selected() const { return GetItemListBox(pb::kLoginListGadget); }

std::string BookTest::MessageLine() const {
  return tk::TakeString(GetGadgetText(pb::kMessageLineGadget, 1));
}

void BookTest::Preload(const Entries& entries) const {
  Fill(RecordBook(), entries);
  for (const auto& entry : entries) AddListBoxItem(pb::kLoginListGadget, entry.first.c_str(), -1);
}

}  // namespace tktest
