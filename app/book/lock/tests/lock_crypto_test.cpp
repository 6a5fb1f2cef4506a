// Known answers of the cryptography the locked book uses, through the same
// calls the book makes: Argon2id's test vector of RFC 9106 (section 5.3),
// AES-256-GCM's test case 16 of McGrew and Viega's published GCM test vectors,
// and SHA-256 of "abc" (FIPS 180-2).  Run in the host build against
// Debian's libgcrypt and under Wine against the DLLs the program ships.
#include "app/book/lock/lock_crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

TEST(LockCrypto, Argon2idGivesTheRfc9106TestVector) {
  const std::optional<std::string> tag =
      pb::Argon2id(std::string(32, '\x01'), std::string(16, '\x02'), {32, 3, 4}, 32,
                   std::string(8, '\x03'), std::string(12, '\x04'));
  ASSERT_TRUE(tag) << "the derivation was refused";
  EXPECT_EQ(Hex(*tag), "0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659");
}

// GCM test case 16: AES-256, a 60-byte plain text, 20 bytes associated.
const std::string kKey = FromHex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
const std::string kNonce = FromHex("cafebabefacedbaddecaf888");
const std::string kAssociated = FromHex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
const std::string kPlain = FromHex(
    "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525"
    "b16aedf5aa0de657ba637b39");
const std::string kSealedHex =
    "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838"
    "c5f61e6393ba7a0abcc9f662"
    "76fc6ece0f4e1768cddf8853bb2d551b";

TEST(LockCrypto, Aes256GcmSealsTestCase16) {
  const std::optional<std::string> sealed = pb::SealGcm(kKey, kNonce, kAssociated, kPlain);
  ASSERT_TRUE(sealed);
  EXPECT_EQ(Hex(*sealed), kSealedHex);
}

TEST(LockCrypto, Aes256GcmOpensTestCase16AndRefusesEveryChangedInput) {
  const std::string sealed = FromHex(kSealedHex);
  EXPECT_EQ(pb::OpenGcm(kKey, kNonce, kAssociated, sealed), kPlain);
  std::string otherKey = kKey;
  otherKey[0] ^= 1;
  std::string otherNonce = kNonce;
  otherNonce[11] ^= 1;
  std::string otherAssociated = kAssociated;
  otherAssociated[5] ^= 1;
  std::string otherText = sealed;
  otherText[3] ^= 1;
  std::string otherTag = sealed;
  otherTag.back() ^= 1;
  EXPECT_EQ(pb::OpenGcm(otherKey, kNonce, kAssociated, sealed), std::nullopt) << "key";
  EXPECT_EQ(pb::OpenGcm(kKey, otherNonce, kAssociated, sealed), std::nullopt) << "nonce";
  EXPECT_EQ(pb::OpenGcm(kKey, kNonce, otherAssociated, sealed), std::nullopt) << "associated";
  EXPECT_EQ(pb::OpenGcm(kKey, kNonce, kAssociated, otherText), std::nullopt) << "cipher text";
  EXPECT_EQ(pb::OpenGcm(kKey, kNonce, kAssociated, otherTag), std::nullopt) << "tag";
  EXPECT_EQ(pb::OpenGcm(kKey, kNonce, kAssociated, sealed.substr(0, 10)), std::nullopt) << "short";
}

TEST(LockCrypto, Sha256OfAbc) {
  EXPECT_EQ(Hex(pb::Sha256("abc").value_or("")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(LockCrypto, RandomBytesDifferFromCallToCall) {
  const std::optional<std::string> first = pb::RandomBytes(16);
  const std::optional<std::string> second = pb::RandomBytes(16);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->size(), 16u);
  EXPECT_NE(*first, *second);
}

}  // namespace
