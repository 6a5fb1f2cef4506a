#include "tests/name_lists.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// Appends "\n  <what>: A, B, C" when `names` is not empty.
void Report(std::ostringstream& out, const std::string& what, const std::vector<std::string>& names) {
  if (names.empty()) return;
  out << "\n  " << what << ":";
  const char* separator = " ";
  for (const std::string& name : names) {
    out << separator << name;
    separator = ", ";
  }
}

std::map<std::string, int> Counts(const std::vector<std::string>& names) {
  std::map<std::string, int> counts;
  for (const std::string& name : names) ++counts[name];
  return counts;
}

// The names `counts` holds that `other` lacks, and those it holds more than once.
void Compare(const std::map<std::string, int>& counts, const std::map<std::string, int>& other,
             std::vector<std::string>& absent, std::vector<std::string>& repeated) {
  for (const auto& [name, count] : counts) {
    if (other.count(name) == 0) absent.push_back(name);
    if (count > 1) repeated.push_back(name);
  }
}

}  // namespace

::testing::AssertionResult SameNames(const std::vector<std::string>& expected, const char* expectedFrom,
                                     const std::vector<std::string>& actual, const char* actualFrom) {
  const auto expectedCounts = Counts(expected);
  const auto actualCounts = Counts(actual);
  std::vector<std::string> missing, extra, twiceExpected, twiceActual;
  Compare(expectedCounts, actualCounts, missing, twiceExpected);
  Compare(actualCounts, expectedCounts, extra, twiceActual);
  if (missing.empty() && extra.empty() && twiceExpected.empty() && twiceActual.empty()) {
    return ::testing::AssertionSuccess();
  }
  const std::string from(expectedFrom), to(actualFrom);
  std::ostringstream out;
  out << to << " and " << from << " differ:";
  Report(out, "in " + from + ", not in " + to, missing);
  Report(out, "in " + to + ", not in " + from, extra);
  Report(out, "more than once in " + from, twiceExpected);
  Report(out, "more than once in " + to, twiceActual);
  return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult SameNamesInOrder(const std::vector<std::string>& expected, const char* expectedFrom,
                                            const std::vector<std::string>& actual, const char* actualFrom) {
  if (::testing::AssertionResult same = SameNames(expected, expectedFrom, actual, actualFrom); !same) return same;
  const auto [at, atActual] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (at == expected.end()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualFrom << " holds the names of " << expectedFrom
                                       << " in another order: at position " << (at - expected.begin()) + 1
                                       << " " << *atActual << " where " << expectedFrom << " has " << *at;
}
