// Writes what the program seals for a reader written apart from it
// (app/book/lock/tests/read_locked_file.py), which the suite runs next: the
// locked book, a plain copy sealed as the lock is turned on, and, after a
// change of the master password, the book, its previous version and the
// copies sealed anew.  The folder comes from PB_READER_FILES; its
// manifest.txt names each file with its password and texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/book/locked_copies.h"
#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

// Master passwords as the program takes them: code-page bytes.
const std::string kFirst = "first m\xE4ster";
const std::string kSecond = "second master";

std::string Hex(const std::string& bytes) {
  std::string hex;
  char pair[3];
  for (const char byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(byte));
    hex += pair;
  }
  return hex;
}

std::string HexTexts(const Entries& entries) {
  std::string texts;
  for (const auto& [login, password] : entries) {
    texts += (texts.empty() ? "" : ",") + Hex(login) + "," + Hex(password);
  }
  return texts;
}

TEST_F(LockedBookTest, WritesSealedFilesForTheIndependentReader) {
  const char* named = std::getenv("PB_READER_FILES");
  ASSERT_NE(named, nullptr) << "PB_READER_FILES names no folder";
  const std::filesystem::path out(named);
  std::filesystem::create_directories(out);
  std::ofstream manifest(out / "manifest.txt", std::ios::trunc);
  const auto give = [&](const std::filesystem::path& from, const std::string& name,
                        const std::string& password, const Entries& entries,
                        const std::string& old) {
    ASSERT_TRUE(Exists(from)) << from;
    std::filesystem::copy_file(from, out / name, std::filesystem::copy_options::overwrite_existing);
    manifest << name << '\t' << Hex(password) << '\t' << HexTexts(entries)
             << (old.empty() ? "" : "\t" + Hex(old)) << '\n';
  };

  const Entries unsaved{{"copy", "unsaved-\xF6-secret"}};
  WriteBytes(folder() / "data" / "Dat.unsaved-20260102-111111.dat", RecordFileOf(unsaved));
  const Entries first{{"alice", "a"}, {"b\xE9", std::string(40, 'p')}};
  Preload(first);
  ASSERT_TRUE(Told(pb::SetMasterPassword(pb::RecordBook(), kFirst)));
  ASSERT_TRUE(pb::SealPlainFiles().notSealed.empty());
  const std::filesystem::path copy = folder() / "data" / "Dat.unsaved-20260102-111111.locked";
  give(Locked(), "turned-on.locked", kFirst, first, "");
  give(copy, "plain-copy-sealed.locked", kFirst, unsaved, "");

  ASSERT_EQ(Told(pb::AddEntry("carol", "c")), pb::BookChange::kSaved);
  const Entries second{first[0], first[1], {"carol", "c"}};
  ASSERT_TRUE(Told(pb::SetMasterPassword(pb::RecordBook(), kSecond)));
  give(Locked(), "changed.locked", kSecond, second, kFirst);
  give(Previous(), "changed.previous", kSecond, second, kFirst);
  give(copy, "plain-copy-changed.locked", kSecond, unsaved, kFirst);
}

}  // namespace
}  // namespace tktest
