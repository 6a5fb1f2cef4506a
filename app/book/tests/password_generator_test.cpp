// Generated passwords: length, alphabet, every character reachable, no
// bias, no repeats.

#include "app/book/password_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "toolkit/base/win.h"
#include "toolkit/testing/fresh_process.h"

namespace {

constexpr std::string_view kAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// In a fresh process, whatever ran before in this one: the random source is
// loaded by the first password, not before.
TEST(PasswordGeneratorTest, TheFirstPasswordLoadsTheRandomSource) {
  tktest::ExpectInFreshProcess([]() -> std::string {
    if (pb::RandomSourceLoaded()) return "the random source counts as loaded before use";
    if (GetModuleHandleA("bcrypt.dll") != nullptr) return "the random source is mapped before use";
    if (pb::GeneratePassword().size() != 15u) return "the first password is not 15 characters long";
    if (!pb::RandomSourceLoaded()) return "the first password left the random source unloaded";
    if (GetModuleHandleA("bcrypt.dll") == nullptr) return "bcrypt.dll is not mapped after the first password";
    return "";
  });
}

TEST(PasswordGeneratorTest, ManyPasswordsAreWellFormedUniformAndDistinct) {
  constexpr int kPasswords = 10000;
  std::set<std::string> seen;
  std::map<char, int> counts;
  for (int i = 0; i < kPasswords; ++i) {
    const std::string password = pb::GeneratePassword();
    ASSERT_EQ(password.size(), 15u) << "password #" << i << ": \"" << password << "\"";
    for (const char c : password) {
      ASSERT_NE(kAlphabet.find(c), std::string_view::npos)
          << "character " << static_cast<int>(static_cast<unsigned char>(c)) << " in \"" << password
          << "\"";
      ++counts[c];
    }
    EXPECT_TRUE(seen.insert(password).second) << "\"" << password << "\" came twice";
  }
  // 150000 characters: each of the 62 is expected about 2419 times, with a
  // standard deviation of about 49.  A modulo draw from bytes would give
  // "0" to "7" a quarter more (about 3000); 12% either way is six standard
  // deviations.
  const double expected = kPasswords * 15.0 / static_cast<double>(kAlphabet.size());
  for (const char c : kAlphabet) {
    EXPECT_GT(counts[c], 0) << "'" << c << "' never drawn";
    EXPECT_NEAR(counts[c], expected, expected * 0.12) << "'" << c << "' is drawn unevenly";
  }
}

}  // namespace
