#include "bench/sample_book.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>


namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFirstNames[] = {
    "anna", "ben", "carla", "david", "eva", "felix", "greta", "hugo", "ines", "jonas",
    "klara", "lukas", "maria", "noah", "olga", "paul", "rosa", "simon", "tina", "viktor"};
constexpr std::string_view kLastNames[] = {
    "berg", "meier", "schmidt", "novak", "larsen", "rossi", "dubois", "kowalski",
    "fischer", "nilsson", "moreau", "weber", "jansen", "costa", "horvath", "lindqvist"};
constexpr std::string_view kDomains[] = {"mail.example", "example.com", "post.example.org",
                                         "webmail.example.net", "inbox.example"};
// Passwords draw from letters, digits and the symbols people type most.
constexpr std::string_view kPasswordAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&*+-=?@_";

template <typename T, std::size_t N>
std::string_view Pick(std::mt19937& random, const T (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// The entry's number keeps every login unique without making it look
// generated: people number their accounts the same way.
std::string MakeLogin(std::mt19937& random, int number) {
  const std::string first(Pick(random, kFirstNames));
  const std::string last(Pick(random, kLastNames));
  const std::string suffix = std::to_string(number);
  switch (std::uniform_int_distribution<int>(0, 2)(random)) {
    case 0:
      return first + "." + last + suffix + "@" + std::string(Pick(random, kDomains));
    case 1:
      return first + suffix;
    default:
      return first.substr(0, 1) + last + "_" + suffix;
  }
}

std::string MakePassword(std::mt19937& random) {
  const std::size_t length = std::uniform_int_distribution<std::size_t>(10, 20)(random);
  std::uniform_int_distribution<std::size_t> character(0, kPasswordAlphabet.size() - 1);
  std::string password;
  for (std::size_t i = 0; i < length; ++i) password += kPasswordAlphabet[character(random)];
  const std::size_t upper = std::uniform_int_distribution<std::size_t>(0, length - 1)(random);
  password[upper] = static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(random));
  return password;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

}  // namespace

std::vector<SampleEntry> MakeEntries(int count) {
  std::mt19937 random(20261222);
  std::vector<SampleEntry> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) entries.push_back({MakeLogin(random, i), MakePassword(random)});
  return entries;
}

std::string RecordFileBytes(const std::vector<SampleEntry>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size() * 2);
  for (const SampleEntry& entry : entries) {
    texts.push_back(entry.login);
    texts.push_back(entry.password);
  }
  return tktest::RecordFileOf(texts);
}

std::string QueryInLastPassword(const std::vector<SampleEntry>& entries) {
  constexpr std::size_t kLength = 6;
  if (entries.empty() || entries.back().password.size() < kLength) return {};
  const std::string& password = entries.back().password;
  const std::size_t starts = password.size() - kLength + 1;
  // Tried from the middle on: that is what a user remembers of a password.
  for (std::size_t i = 0; i < starts; ++i) {
    const std::string query = password.substr((starts / 2 + i) % starts, kLength);
    const std::string wanted = Lowered(query);
    const auto holds = [&](const std::string& text) {
      return Lowered(text).find(wanted) != std::string::npos;
    };
    const bool elsewhere =
        holds(entries.back().login) ||
        std::any_of(entries.begin(), entries.end() - 1, [&](const SampleEntry& entry) {
          return holds(entry.login) || holds(entry.password);
        });
    if (!elsewhere) return query;
  }
  return {};
}

bool MakeDataFolder(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
  return fs::create_directories(fs::path(path) / "data", error);
}

}  // namespace bench
