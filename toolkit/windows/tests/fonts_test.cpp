// LOADFONT on the suite's 96 pixels-per-inch display, and the default font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolkit/windows/fonts.h"

namespace {

struct FontCase {
  int32_t points;
  int32_t angle;
  int32_t bold;
  int32_t italic;
  int32_t underline;
  int32_t strikeOut;
  LONG height;
  LONG weight;
};

class LoadFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(LoadFont, MakesTheFontDescribed) {
  const FontCase c = GetParam();
  const HFONT font = LOADFONT("Arial", c.points, c.angle, c.bold, c.italic, c.underline, c.strikeOut);
  ASSERT_NE(font, nullptr);
  LOGFONTA description{};
  ASSERT_EQ(GetObjectA(font, sizeof(description), &description), static_cast<int>(sizeof(description)));
  EXPECT_EQ(description.lfHeight, c.height) << c.points << " points";
  EXPECT_EQ(description.lfWidth, 0);
  // Tenths of a degree, in 32 bits that wrap for any angle passed.
  EXPECT_EQ(description.lfEscapement,
            static_cast<LONG>(static_cast<uint32_t>(static_cast<int64_t>(c.angle) * 10)));
  EXPECT_EQ(description.lfOrientation, 0);
  EXPECT_EQ(description.lfWeight, c.weight) << "bold " << c.bold;
  // The flags reach the font as passed in: their low byte, not 0 or 1.
  EXPECT_EQ(description.lfItalic, static_cast<BYTE>(c.italic)) << "italic " << c.italic;
  EXPECT_EQ(description.lfUnderline, static_cast<BYTE>(c.underline)) << "underline " << c.underline;
  EXPECT_EQ(description.lfStrikeOut, static_cast<BYTE>(c.strikeOut)) << "strike-out " << c.strikeOut;
  EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(description.lfPitchAndFamily, 0);
  EXPECT_EQ(std::string(description.lfFaceName), "Arial");
}

INSTANTIATE_TEST_SUITE_P(Fonts, LoadFont,
                         ::testing::Values(FontCase{10, 0, 0, 1, 0, 0, -13, FW_NORMAL},
                                           FontCase{10, 0, 1, 0, 0, 0, -13, FW_BOLD},
                                           FontCase{10, 0, 2, 0, 0, 0, -13, FW_NORMAL},
                                           FontCase{12, 90, 0, 0, 1, 1, -16, FW_NORMAL},
                                           FontCase{72, 0, 0, 0, 0, 0, -96, FW_NORMAL},
                                           FontCase{10, 0, 0, 2, 256, 3, -13, FW_NORMAL},
                                           FontCase{10, 300000000, 257, 0, 0, 0, -13, FW_NORMAL}));

TEST(DefaultFont, IsSetAndClearedThroughNumberMinusOne) {
  EXPECT_EQ(GGF(), nullptr) << "none at start";
  const HFONT font = LOADFONT("Arial", 10, 0, 0, 0, 0, 0);
  EXPECT_EQ(SETGADGETFONT(-1, font), 0);
  EXPECT_EQ(GGF(), font);
  EXPECT_EQ(SETGADGETFONT(-1, reinterpret_cast<HFONT>(-1)), 0);
  EXPECT_EQ(GGF(), nullptr);
}

// Points one import of this test program at `replacement` for one scope, by
// rewriting its entry in the import address table: the toolkit's own call
// then reaches the replacement.
class ImportPatch {
 public:
  ImportPatch(const char* library, const char* name, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0 && slot_ == nullptr; ++entry) {
      if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
      auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
      auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
      for (; names->u1.AddressOfData != 0; ++names, ++slots) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
        const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0) {
          slot_ = &slots->u1.Function;
          break;
        }
      }
    }
    if (slot_ != nullptr) {
      original_ = *slot_;
      Write(static_cast<DWORD>(reinterpret_cast<uintptr_t>(replacement)));
    }
  }
  ~ImportPatch() {
    if (slot_ != nullptr) Write(original_);
  }
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;
  bool Active() const { return slot_ != nullptr; }

 private:
  void Write(DWORD value) {
    DWORD protection = 0;
    VirtualProtect(slot_, sizeof(*slot_), PAGE_READWRITE, &protection);
    *slot_ = value;
    VirtualProtect(slot_, sizeof(*slot_), protection, &protection);
  }

  DWORD* slot_ = nullptr;
  DWORD original_ = 0;
};

HDC WINAPI NoDisplay(LPCSTR, LPCSTR, LPCSTR, const DEVMODEA*) { return nullptr; }

TEST(LoadFont, GivesNoFontWhenNoDisplayContextCanBeMade) {
  const ImportPatch patch("gdi32.dll", "CreateDCA", reinterpret_cast<void*>(&NoDisplay));
  ASSERT_TRUE(patch.Active()) << "CreateDCA is not imported from gdi32.dll";
  EXPECT_EQ(LOADFONT("Arial", 12, 0, 0, 0, 0, 0), nullptr);
}

}  // namespace
