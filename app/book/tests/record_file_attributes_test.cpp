// A save keeps the record file's attributes (hidden, system, not content
// indexed) on the file that replaces it, and marks it for archiving, its
// content being new.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

struct AttributeCase {
  const char* name;
  DWORD attributes;  // what the record file is given before the save
};

void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }

const AttributeCase kAttributeCases[] = {
    {"Normal", FILE_ATTRIBUTE_NORMAL},
    {"Archive", FILE_ATTRIBUTE_ARCHIVE},
    {"Hidden", FILE_ATTRIBUTE_HIDDEN},
    {"System", FILE_ATTRIBUTE_SYSTEM},
    {"HiddenSystem", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    {"NotContentIndexed", FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
    {"HiddenSystemNotContentIndexedArchive", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                 FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                                 FILE_ATTRIBUTE_ARCHIVE},
};

DWORD AttributesOf(const std::filesystem::path& path) {
  return GetFileAttributesA(path.string().c_str());
}

class AttributeTest : public RecordBookTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(AttributeTest, SavesKeepThemAndMarkTheFileForArchiving) {
  const AttributeCase& c = GetParam();
  WriteBytes(RecordPath(), RecordFileOf({{"a", "b"}}));
  ASSERT_TRUE(SetFileAttributesA(RecordPath().string().c_str(), c.attributes))
      << "error " << GetLastError();
  const DWORD given = AttributesOf(RecordPath());
  const DWORD wanted = c.attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
  // Wine keeps only hidden and system (besides archive, which it always
  // shows); an attribute the file system cannot hold cannot be kept.
  if ((given & wanted) != wanted) {
    GTEST_SKIP() << "the file system does not hold attributes " << std::hex << wanted
                 << " (the file shows " << given << ")";
  }
  const DWORD expected = (given & ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL)) | FILE_ATTRIBUTE_ARCHIVE;
  pb::LoadRecordFile();

  Tell(pb::AddEntry("c", "d"));
  ASSERT_TRUE(Failures().empty()) << Failures()[0].message;
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "b"}, {"c", "d"}}));
  EXPECT_EQ(AttributesOf(RecordPath()), expected) << std::hex << "attributes after the save";
  Tell(pb::AddEntry("e", "f"));
  ASSERT_TRUE(Failures().empty()) << Failures()[0].message;
  EXPECT_EQ(AttributesOf(RecordPath()), expected) << std::hex << "attributes after the next save";
  EXPECT_FALSE(Exists(TemporaryPath()));
}

INSTANTIATE_TEST_SUITE_P(Attributes, AttributeTest, ::testing::ValuesIn(kAttributeCases),
                         CaseName());

}  // namespace
}  // namespace tktest
