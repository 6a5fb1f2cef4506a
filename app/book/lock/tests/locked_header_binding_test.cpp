// The locked file's header is bound into the seal as its associated data,
// both ways: what the book seals opens by GCM only with the header given,
// and the book opens only what was sealed with it.  The header's layout is
// written out here (54 bytes, the nonce its last 12), so that a seal that
// left the header out, or moved it, is seen even while every header byte
// also feeds the key or the nonce.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/book/lock/lock_crypto.h"
#include "app/book/lock/locked_format.h"
#include "toolkit/base/secret_wipe.h"

namespace {

constexpr std::size_t kHeaderBytes = 54;
constexpr std::size_t kNonceAt = 42;
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kCheckBytes = 32;

constexpr pb::Argon2Cost kQuick{64, 1, 1};
const tk::SecretTexts kTexts{"alice", "secret1", "bob", "hunter2"};

struct Parts {
  std::string header;
  std::string nonce;
  std::string sealed;  // cipher text and tag
};

Parts Split(const std::string& file) {
  Parts parts;
  if (file.size() < kHeaderBytes + kCheckBytes) return parts;
  parts.header = file.substr(0, kHeaderBytes);
  parts.nonce = file.substr(kNonceAt, kNonceBytes);
  parts.sealed = file.substr(kHeaderBytes, file.size() - kHeaderBytes - kCheckBytes);
  return parts;
}

// The entries as they are sealed: each text's length (4 bytes,
// little-endian) and its bytes.
std::string Entries(const tk::SecretTexts& texts) {
  std::string bytes;
  for (const std::string& text : texts) {
    const auto length = static_cast<uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(length >> shift));
    bytes += text;
  }
  return bytes;
}

// A file of the book's layout whose seal took `associated`, its check made
// for it.
std::string FileSealedWith(const Parts& parts, const std::string& key, const std::string& associated) {
  const std::optional<std::string> sealed = pb::SealGcm(key, parts.nonce, associated, Entries(kTexts));
  EXPECT_TRUE(sealed) << "not sealed";
  const std::string body = parts.header + sealed.value_or("");
  return body + pb::Sha256(body).value_or("");
}

class LockedHeaderBinding : public testing::Test {
 protected:
  void SetUp() override {
    key_ = pb::NewLockKey("master", kQuick);
    ASSERT_TRUE(key_) << "no key";
    const std::optional<std::string> file = pb::SealBook(kTexts, *key_);
    ASSERT_TRUE(file) << "not sealed";
    ASSERT_GE(file->size(), kHeaderBytes + kCheckBytes);
    parts_ = Split(*file);
  }
  std::optional<pb::LockKey> key_;
  Parts parts_;
};

TEST_F(LockedHeaderBinding, TheSealOpensOnlyWithTheHeaderAsAssociatedData) {
  const std::optional<std::string> opened = pb::OpenGcm(key_->key, parts_.nonce, parts_.header, parts_.sealed);
  ASSERT_TRUE(opened) << "the seal does not open with the header as associated data";
  EXPECT_EQ(*opened, Entries(kTexts));
  EXPECT_FALSE(pb::OpenGcm(key_->key, parts_.nonce, "", parts_.sealed))
      << "the seal opens without the header: it was not bound in";
}

TEST_F(LockedHeaderBinding, TheBookOpensOnlyWhatWasSealedWithTheHeader) {
  const pb::OpenedBook bound = pb::OpenLockedBookWithKey(FileSealedWith(parts_, key_->key, parts_.header), *key_);
  EXPECT_EQ(bound.status, pb::LockedStatus::kOpened);
  EXPECT_EQ(bound.texts, kTexts);
  const pb::OpenedBook unbound = pb::OpenLockedBookWithKey(FileSealedWith(parts_, key_->key, ""), *key_);
  EXPECT_EQ(unbound.status, pb::LockedStatus::kWrongPassword)
      << "a seal made without the header opened";
}

}  // namespace
