// Checks the built PasswordBook.exe as a file: a 32-bit Windows GUI program
// that needs no MinGW runtime DLL and exports the toolkit's operations, the
// ones the public header declares, each by its plain name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "tests/name_lists.h"
#include "tests/pe_image.h"
#include "toolkit/base/win.h"

namespace {

// The names the build read from the public header's declarations.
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

// The DLLs the program may import: the system's own, which every Windows
// has.  The MinGW runtime is linked in; GDI+, the random source and the
// common controls are loaded when first needed, never imported.
const char* const kAllowedImports[] = {"gdi32.dll", "kernel32.dll", "msvcrt.dll", "user32.dll"};

TEST_F(ProductImage, ImportsOnlyAllowedSystemLibraries) {
  ASSERT_TRUE(loaded_);
  EXPECT_FALSE(image_.imports.empty()) << "no import table read";
  for (std::string dll : image_.imports) {
    std::transform(dll.begin(), dll.end(), dll.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_NE(std::find(std::begin(kAllowedImports), std::end(kAllowedImports), dll),
              std::end(kAllowedImports))
        << "imports " << dll << ", which is not one of the allowed system libraries";
  }
}

TEST_F(ProductImage, ExportsEveryToolkitOperationUndecorated) {
  ASSERT_TRUE(loaded_);
  const auto& names = image_.exports;
  EXPECT_TRUE(SameNames({std::begin(kExpectedExports), std::end(kExpectedExports)}, "the header", names,
                        "the program's export table"));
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
