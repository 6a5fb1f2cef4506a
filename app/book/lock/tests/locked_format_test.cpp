// The locked book's file: what is sealed opens again with the password
// only; every single-byte change and every cut is refused as damage, never
// a crash; the costs are read from the file; a later version's file is
// left alone.  A small Argon2 cost keeps the tests quick: the file carries
// its cost, so reading does not depend on it.
#include "app/book/lock/locked_format.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/base/secret_wipe.h"

namespace {

using pb::LockedStatus;

constexpr pb::Argon2Cost kQuick{64, 1, 1};
const tk::SecretTexts kTexts{"alice", "secret1", "bob", std::string("p\xe4ss\r\nw\x01rd"),
                                      "carol", ""};

std::string SealedFile(const std::string& password = "master") {
  const std::optional<pb::LockKey> key = pb::NewLockKey(password, kQuick);
  EXPECT_TRUE(key) << "no key";
  const std::optional<std::string> file = pb::SealBook(kTexts, *key);
  EXPECT_TRUE(file) << "not sealed";
  return file.value_or("");
}

TEST(LockedFormat, TheRightPasswordOpensWhatWasSealedAndGivesTheKeyBack) {
  const std::string file = SealedFile();
  ASSERT_TRUE(pb::IsLockedBookFile(file));
  const pb::OpenedBook opened = pb::OpenLockedBook(file, "master");
  ASSERT_EQ(opened.status, LockedStatus::kOpened);
  EXPECT_EQ(opened.texts, kTexts);
  ASSERT_TRUE(opened.key);
  EXPECT_EQ(opened.key->cost, kQuick) << "the cost comes from the file";
  // A save under the key given back opens with the password again, under
  // a fresh nonce.
  const std::optional<std::string> again = pb::SealBook(kTexts, *opened.key);
  ASSERT_TRUE(again);
  EXPECT_NE(again->substr(0, pb::kLockedHeaderSize), file.substr(0, pb::kLockedHeaderSize));
  EXPECT_EQ(pb::OpenLockedBook(*again, "master").texts, kTexts);
  EXPECT_EQ(pb::OpenLockedBookWithKey(*again, *opened.key).texts, kTexts);
}

TEST(LockedFormat, AnEmptyPasswordMakesNoLock) { EXPECT_FALSE(pb::NewLockKey("", kQuick)); }

TEST(LockedFormat, TheHeaderHoldsTheDefaultCostOfANewLock) {
  const std::optional<pb::LockKey> key = pb::NewLockKey("master");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->cost, (pb::Argon2Cost{65536, 3, 4}));
  EXPECT_EQ(key->salt.size(), 16u);
  const std::string file = pb::SealBook({}, *key).value_or("");
  ASSERT_GE(file.size(), pb::kLockedHeaderSize);
  EXPECT_EQ(file.substr(0, 12), std::string("PBLOCKED\x01\x00\x01\x01", 12));
  EXPECT_EQ(file.substr(12, 12), std::string("\x00\x00\x01\x00\x03\x00\x00\x00\x04\x00\x00\x00", 12));
}

struct PasswordCase {
  const char* name;
  const char* password;
};

void PrintTo(const PasswordCase& tested, std::ostream* out) { *out << tested.name; }

class LockedFormatPassword : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(LockedFormatPassword, AWrongPasswordOpensNothing) {
  const pb::OpenedBook opened = pb::OpenLockedBook(SealedFile(), GetParam().password);
  EXPECT_EQ(opened.status, LockedStatus::kWrongPassword);
  EXPECT_TRUE(opened.texts.empty());
  EXPECT_FALSE(opened.key);
}

INSTANTIATE_TEST_SUITE_P(Passwords, LockedFormatPassword,
                         ::testing::Values(PasswordCase{"Empty", ""}, PasswordCase{"Case", "Master"},
                                           PasswordCase{"Longer", "master "}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(LockedFormat, EverySingleByteChangeIsRefusedAsDamage) {
  const std::string file = SealedFile();
  for (std::size_t at = 0; at < file.size(); ++at) {
    for (const int flip : {0x01, 0x80, 0xFF}) {
      std::string changed = file;
      changed[at] = static_cast<char>(static_cast<unsigned char>(changed[at]) ^ flip);
      const LockedStatus status = pb::OpenLockedBook(changed, "master").status;
      // A change of the mark makes it no locked book's file at all.
      const LockedStatus expected = at < 8 ? LockedStatus::kNotLocked : LockedStatus::kDamaged;
      ASSERT_EQ(status, expected) << "byte " << at << " changed by " << flip;
    }
  }
}

TEST(LockedFormat, AChangeWithItsCheckMadeAnewIsRefusedByTheTag) {
  const std::string file = SealedFile();
  const std::size_t body = file.size() - pb::kSha256Size;
  // Each part after the mark and the costs: version fields are covered by
  // their own test, a changed cost or salt derives another key.
  for (std::size_t at = 12; at < body; ++at) {
    std::string changed = file.substr(0, body);
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    changed += pb::Sha256(changed).value_or("");
    const LockedStatus status = pb::OpenLockedBook(changed, "master").status;
    // Costs made out of bounds and the two lengths read as damage first.
    EXPECT_TRUE(status == LockedStatus::kWrongPassword || status == LockedStatus::kDamaged)
        << "byte " << at;
    EXPECT_NE(status, LockedStatus::kOpened) << "byte " << at;
  }
}

TEST(LockedFormat, EveryCutIsRefused) {
  const std::string file = SealedFile();
  for (std::size_t size = 0; size < file.size(); ++size) {
    const LockedStatus status = pb::OpenLockedBook(file.substr(0, size), "master").status;
    ASSERT_EQ(status, size < 8 ? LockedStatus::kNotLocked : LockedStatus::kDamaged) << size;
  }
}

TEST(LockedFormat, ALaterVersionsFileIsLeftAlone) {
  std::string file = SealedFile();
  const std::size_t body = file.size() - pb::kSha256Size;
  file = file.substr(0, body);
  file[8] = 2;
  file += pb::Sha256(file).value_or("");
  EXPECT_EQ(pb::OpenLockedBook(file, "master").status, LockedStatus::kNewerVersion);
}

TEST(LockedFormat, TodaysRecordFileIsNoLockedBook) {
  EXPECT_EQ(pb::OpenLockedBook("YWxpY2U=\r\nc2VjcmV0MQ==\r\n", "master").status,
            LockedStatus::kNotLocked);
}

}  // namespace
