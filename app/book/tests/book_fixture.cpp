#include "app/book/tests/book_fixture.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/files/base64.h"
#include "toolkit/lists/list_typed.h"

namespace tktest {
namespace {

void CaptureFailure(const pb::SaveFailure& failure) { Failures().push_back(failure); }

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

bool RunsOnWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

bool MakeHostLink(const std::string& target, const std::string& link, bool (*made)()) {
  std::string command = "ln -s " + target + " " + link;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION ln{};
  char here[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, here);
  if (CreateProcessA("Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr, here,
                     &startup, &ln) == 0) {
    return false;
  }
  // Wine signals a host program's process handle before the program has
  // run, so the link itself is waited for.
  WaitForSingleObject(ln.hProcess, 10000);
  CloseHandle(ln.hThread);
  CloseHandle(ln.hProcess);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!made()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(1);
  }
  return true;
}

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

std::vector<pb::SaveFailure>& Failures() {
  static std::vector<pb::SaveFailure> failures;
  return failures;
}

pb::BookChange Told(const pb::BookChange& change) {
  pb::ReportBookChange(change);
  return change;
}

pb::SaveOutcome Told(const pb::SaveOutcome& outcome) {
  pb::ReportSaveOutcome(outcome);
  return outcome;
}

void Tell(const pb::BookChange& change) { pb::ReportBookChange(change); }

void Tell(const pb::SaveOutcome& outcome) { pb::ReportSaveOutcome(outcome); }

void RecordBookTest::SetUp() {
  ResetBook();
  Failures().clear();
  pb::SetSaveFailureReporter(&CaptureFailure);

  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  previousFolder_ = previous;
  folder_ = FreshFolder();
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.string().c_str())) << "error " << GetLastError();
}

void RecordBookTest::TearDown() {
  pb::SetSaveFailureReporter(nullptr);
  SetCurrentDirectoryA(previousFolder_.c_str());
  std::error_code ignored;
  if (Exists(RecordPath()))
    SetFileAttributesA(RecordPath().string().c_str(), FILE_ATTRIBUTE_NORMAL);
  std::filesystem::remove_all(folder_, ignored);
}

void LockedBookTest::SetUp() {
  RecordBookTest::SetUp();
  pb::ForgetLockKey();
}

void LockedBookTest::TearDown() {
  pb::ForgetLockKey();
  RecordBookTest::TearDown();
}

Entries LockedBookTest::Opened(const std::filesystem::path& path, const char* password) {
  const pb::OpenedBook opened = pb::OpenLockedBook(ReadBytes(path), password);
  if (opened.status != pb::LockedStatus::kOpened) return {{"does not open", ""}};
  Entries entries;
  for (std::size_t i = 0; i + 1 < opened.texts.size(); i += 2) {
    entries.emplace_back(opened.texts[i], opened.texts[i + 1]);
  }
  return entries;
}

void RecordBookTest::ResetBook() { pb::CreateRecordBook(); }

void RecordBookTest::Preload(const Entries& entries) { Fill(pb::RecordBook(), entries); }

}  // namespace tktest
