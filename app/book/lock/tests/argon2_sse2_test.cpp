// The program's own Argon2id against libgcrypt's, bit for bit, over costs
// that exercise every path: one lane and several (a reference in another
// lane), memory that is no multiple of four lanes' slices (rounded down),
// one pass and more (folding in the old block), 32- and 64-byte tags,
// the optional secret and associated inputs; and the costs it refuses.
#include "app/book/lock/argon2_sse2.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// libgcrypt's own derivation, one thread.
std::optional<std::string> GcryptArgon2id(const pb::GcryptApi& api, const std::string& password,
                                          const std::string& salt, const pb::Argon2Cost& cost,
                                          std::size_t length, const std::string& secret,
                                          const std::string& associated) {
  const unsigned long parameters[4] = {length, cost.passes, cost.memoryKiB, cost.lanes};
  gcry_kdf_hd_t kdf = nullptr;
  if (api.kdf_open(&kdf, GCRY_KDF_ARGON2, GCRY_KDF_ARGON2ID, parameters, 4, password.data(),
                   password.size(), salt.data(), salt.size(), secret.data(), secret.size(),
                   associated.data(), associated.size()) != 0) {
    return std::nullopt;
  }
  std::string tag(length, '\0');
  const bool made = api.kdf_compute(kdf, nullptr) == 0 &&
                    api.kdf_final(kdf, tag.size(), tag.data()) == 0;
  api.kdf_close(kdf);
  if (!made) return std::nullopt;
  return tag;
}

struct Case {
  pb::Argon2Cost cost;
  std::size_t length;
  const char* secret;
  const char* associated;
};

TEST(Argon2Sse2, GivesLibgcryptsTagsForEveryShapeOfCost) {
  ASSERT_TRUE(pb::HasSse2()) << "the processor has no SSE2";
  const pb::GcryptApi* api = pb::Gcrypt();
  ASSERT_NE(api, nullptr) << "libgcrypt missing";
  const Case cases[] = {
      {{8, 1, 1}, 32, "", ""},        {{64, 1, 1}, 32, "", ""},
      {{64, 3, 1}, 64, "", ""},       {{256, 2, 2}, 32, "", ""},
      {{100, 2, 3}, 32, "k", "x"},    {{1024, 3, 4}, 32, "", ""},
      {{1000, 4, 5}, 64, "key", ""},  {{4096, 1, 8}, 32, "", "associated"},
      {{512, 2, 4}, 64, "", ""},      {{2048, 5, 2}, 32, "sk", "ad"},
  };
  for (const Case& c : cases) {
    const std::string password = "password " + std::to_string(c.cost.memoryKiB);
    const std::string salt(16, static_cast<char>('a' + c.cost.lanes));
    const pb::Argon2Result ours =
        pb::Argon2idSse2(*api, password, salt, c.cost, c.length, c.secret, c.associated);
    const std::optional<std::string> theirs =
        GcryptArgon2id(*api, password, salt, c.cost, c.length, c.secret, c.associated);
    ASSERT_TRUE(theirs) << c.cost.memoryKiB << " KiB";
    ASSERT_TRUE(ours.tag) << c.cost.memoryKiB << " KiB";
    EXPECT_EQ(*ours.tag, *theirs) << c.cost.memoryKiB << " KiB, " << c.cost.passes << " passes, "
                                  << c.cost.lanes << " lanes, " << c.length << " bytes";
  }
}

// libgcrypt itself bends some of them (a cost below 8 KiB per lane is
// raised to it); the locked file never asks for one (locked_format.cpp).
TEST(Argon2Sse2, RefusesCostsRfc9106DoesNotAllow) {
  const pb::GcryptApi* api = pb::Gcrypt();
  ASSERT_NE(api, nullptr) << "libgcrypt missing";
  for (const pb::Argon2Cost& cost : {pb::Argon2Cost{64, 1, 0}, pb::Argon2Cost{64, 0, 1},
                                     pb::Argon2Cost{31, 1, 4}, pb::Argon2Cost{0, 1, 1}}) {
    const pb::Argon2Result result =
        pb::Argon2idSse2(*api, "password", std::string(16, 's'), cost, 32, "", "");
    EXPECT_FALSE(result.tag) << cost.memoryKiB << " KiB, " << cost.passes << " passes, "
                             << cost.lanes << " lanes";
    EXPECT_FALSE(result.outOfMemory);
  }
}

TEST(Argon2Sse2, OnlyTagLengthsLibgcryptsBlake2bMakesAreTaken) {
  for (const std::size_t length : {1, 16, 20, 31, 33, 48, 65, 128}) {
    EXPECT_FALSE(pb::Sse2TagLength(length)) << length;
  }
  EXPECT_TRUE(pb::Sse2TagLength(32));
  EXPECT_TRUE(pb::Sse2TagLength(64));
}

}  // namespace
