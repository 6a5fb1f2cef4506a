// Where the data folder is looked for and what a start that fails says:
// long folders told apart from missing pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/ui/start/data_folder.h"
#include "toolkit/base/win.h"

namespace {

// The working directory made `folder` for one test, and put back after.
class InFolder : public testing::Test {
 protected:
  void SetUp() override {
    before_.resize(32768);
    before_.resize(GetCurrentDirectoryW(32768, before_.data()));
  }
  void TearDown() override {
    SetCurrentDirectoryW(before_.c_str());
    // What MakeFolder made, one by one in the long form: Wine's own removal
    // of a whole tree fails beyond MAX_PATH.
    if (made_.empty()) return;
    const std::wstring longForm = L"\\\\?\\" + made_;
    DeleteFileW((longForm + L"\\data\\Forms.png").c_str());
    RemoveDirectoryW((longForm + L"\\data").c_str());
    RemoveDirectoryW(longForm.c_str());
    EXPECT_NE(RemoveDirectoryW((L"\\\\?\\" + Slashed(before_) + L"\\data_folder_test").c_str()), FALSE)
        << "the test's folder stays, error " << GetLastError();
  }
  static std::wstring Slashed(std::wstring path) {
    for (wchar_t& c : path) {
      if (c == L'/') c = L'\\';
    }
    return path;
  }
  // A folder with data\Forms.png whose path has `length` characters.
  std::wstring MakeFolder(std::size_t length) {
    std::wstring folder = Slashed(before_) + L"\\data_folder_test";
    folder += L"\\" + std::wstring(length - folder.size() - 1, L'f');
    const std::filesystem::path data = std::filesystem::path(L"\\\\?\\" + folder) / L"data";
    std::filesystem::create_directories(data);
    std::ofstream(data / L"Forms.png", std::ios::binary) << "picture";
    made_ = folder;
    return folder;
  }
  std::wstring before_;
  std::wstring made_;
};

// A folder of 285 characters once made the picture that is there
// "missing": the ANSI look-up of a path longer than MAX_PATH fails.
TEST_F(InFolder, ALongFolderHoldingThePictureIsSaidToBeTooLong) {
  const std::wstring folder = MakeFolder(285);
  ASSERT_NE(SetCurrentDirectoryW(folder.c_str()), FALSE)
      << "the long folder could not be entered, error " << GetLastError();
  const std::optional<std::string> problem = pb::DataFolderProblem();
  ASSERT_TRUE(problem.has_value()) << "a folder too long for the record file was taken";
  EXPECT_EQ(problem->find("missing"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("too long"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("285 characters"), std::string::npos) << *problem;
}

TEST_F(InFolder, AFolderOfTheLongestPathServes) {
  const std::wstring folder = MakeFolder(pb::kLongestFolderPath);
  ASSERT_NE(SetCurrentDirectoryW(folder.c_str()), FALSE) << "error " << GetLastError();
  const std::optional<std::string> problem = pb::DataFolderProblem();
  EXPECT_FALSE(problem.has_value()) << *problem;
}

}  // namespace
