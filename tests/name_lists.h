#pragma once
// Compares lists of names (what the public header declares, what a module
// exports) and, on a difference, names each name that differs rather than
// printing both lists whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Success when `actual` holds the names of `expected`, in any order; else a
// failure naming each name of `expected` missing from `actual`, each name of
// `actual` beyond `expected` and each name either holds more than once.
// `expectedFrom` and `actualFrom` say where the lists come from ("the
// header", "the DLL's export table").
::testing::AssertionResult SameNames(const std::vector<std::string>& expected, const char* expectedFrom,
                                     const std::vector<std::string>& actual, const char* actualFrom);

// As SameNames, and also in the same order: a failure names the first
// position at which the lists differ.
::testing::AssertionResult SameNamesInOrder(const std::vector<std::string>& expected, const char* expectedFrom,
                                            const std::vector<std::string>& actual, const char* actualFrom);
