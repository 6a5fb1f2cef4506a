// The key derivation (the Argon2 reference library, its lanes on its own
// threads) against libgcrypt's Argon2id, bit for bit, over costs that
// exercise every path: one lane and several (a reference in another lane),
// memory that is no multiple of four lanes' slices (rounded down), one
// pass and more (folding in the old block), tags shorter and longer than
// one BLAKE2b output, the optional secret and associated inputs; and the
// costs it refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/book/lock/gcrypt_api.h"
#include "app/book/lock/lock_crypto.h"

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

TEST(Argon2Library, GivesLibgcryptsTagsForEveryShapeOfCost) {
  const pb::GcryptApi* api = pb::Gcrypt();
  ASSERT_NE(api, nullptr) << "libgcrypt missing";
  const Case cases[] = {
      {{8, 1, 1}, 32, "", ""},        {{64, 1, 1}, 16, "", ""},
      {{64, 3, 1}, 64, "", ""},       {{256, 2, 2}, 32, "", ""},
      {{100, 2, 3}, 20, "k", "x"},    {{1024, 3, 4}, 32, "", ""},
      {{1000, 4, 5}, 64, "key", ""},  {{4096, 1, 8}, 32, "", "associated"},
      {{512, 2, 4}, 65, "", ""},      {{2048, 5, 2}, 128, "sk", "ad"},
  };
  for (const Case& c : cases) {
    const std::string password = "password " + std::to_string(c.cost.memoryKiB);
    const std::string salt(16, static_cast<char>('a' + c.cost.lanes));
    const pb::Argon2Result ours =
        pb::DeriveArgon2id(password, salt, c.cost, c.length, c.secret, c.associated);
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
TEST(Argon2Library, RefusesCostsRfc9106DoesNotAllow) {
  for (const pb::Argon2Cost& cost : {pb::Argon2Cost{64, 1, 0}, pb::Argon2Cost{64, 0, 1},
                                     pb::Argon2Cost{31, 1, 4}, pb::Argon2Cost{0, 1, 1}}) {
    const pb::Argon2Result result =
        pb::DeriveArgon2id("password", std::string(16, 's'), cost, 32);
    EXPECT_FALSE(result.tag) << cost.memoryKiB << " KiB, " << cost.passes << " passes, "
                             << cost.lanes << " lanes";
    EXPECT_FALSE(result.outOfMemory);
  }
}

}  // namespace
