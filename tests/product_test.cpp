// Checks the built PasswordBook.exe as a file: a 32-bit Windows GUI program
// that needs no MinGW runtime DLL and exports every toolkit operation by its
// plain name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "tests/pe_image.h"
#include "toolkit/base/win.h"

namespace {

const char* const kExpectedExports[] = {
#include "toolkit_exports.inc"
};

class ProductImage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { loaded_ = ReadPeImage(PB_EXE_PATH, image_); }
  static inline PeImage image_;
  static inline bool loaded_ = false;
};

TEST_F(ProductImage, IsA32BitGuiProgram) {
  ASSERT_TRUE(loaded_) << "cannot read " << PB_EXE_PATH << " as a PE32 image";
  EXPECT_EQ(image_.machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(image_.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

TEST_F(ProductImage, ImportsOnlySystemLibraries) {
  ASSERT_TRUE(loaded_);
  for (std::string dll : image_.imports) {
    std::transform(dll.begin(), dll.end(), dll.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(dll.find("libstdc++"), std::string::npos) << dll;
    EXPECT_EQ(dll.find("libgcc"), std::string::npos) << dll;
    EXPECT_EQ(dll.find("libwinpthread"), std::string::npos) << dll;
  }
}

TEST_F(ProductImage, ExportsEveryToolkitOperationUndecorated) {
  ASSERT_TRUE(loaded_);
  const auto& names = image_.exports;
  for (const char* expected : kExpectedExports) {
    EXPECT_TRUE(std::find(names.begin(), names.end(), expected) != names.end())
        << "missing export " << expected;
  }
  for (const auto& name : names) {
    EXPECT_EQ(name.find('@'), std::string::npos) << "decorated export " << name;
  }
}

// The running program resolves its own exports, as a caller would.
TEST(ProductModule, ResolvesExportsByName) {
  HMODULE module = LoadLibraryExA(PB_EXE_PATH, nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(module, nullptr) << "LoadLibraryExA failed, error " << GetLastError();
  for (const char* expected : kExpectedExports) {
    EXPECT_NE(reinterpret_cast<void*>(GetProcAddress(module, expected)), nullptr)
        << "GetProcAddress(" << expected << ")";
  }
  FreeLibrary(module);
}

}  // namespace
