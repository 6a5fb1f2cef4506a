#pragma once
// The gadget numbers of the whole program.  Each is also the control id of
// its gadget, so the harness of the end-to-end tests finds a gadget with
// GetDlgItem(window, number).

#include <cstdint>

namespace pb {

// Main window.
// Row r shows the login of the record book's entry r + 1 (book_view.h).
inline constexpr int32_t kLoginList = 1;
inline constexpr int32_t kAddButton = 2;
inline constexpr int32_t kEditButton = 3;
inline constexpr int32_t kDeleteButton = 4;
inline constexpr int32_t kMinimiseButton = 5;
inline constexpr int32_t kCloseButton = 6;
inline constexpr int32_t kSearchField = 15;
// The names of the list and the search field for screen readers, each
// created just before its control; they take no room and paint nothing.
inline constexpr int32_t kLoginsLabel = 16;
inline constexpr int32_t kSearchLabel = 17;
// Sets the master password, or locks the book (as Ctrl+L).
inline constexpr int32_t kLockButton = 18;

// Editor window.
inline constexpr int32_t kLoginField = 7;
inline constexpr int32_t kPasswordField = 8;
inline constexpr int32_t kLoginLabel = 9;
inline constexpr int32_t kPasswordLabel = 10;
inline constexpr int32_t kRandomButton = 11;
inline constexpr int32_t kConfirmButton = 12;
inline constexpr int32_t kCloseMark = 13;
// Where a refused commit is explained.
inline constexpr int32_t kMessageLine = 14;

// Master-password window (turning the lock on, changing it, unlocking).
inline constexpr int32_t kMasterField = 41;
inline constexpr int32_t kMasterAgainField = 42;
inline constexpr int32_t kMasterLabel = 43;
inline constexpr int32_t kMasterAgainLabel = 44;
inline constexpr int32_t kMasterOk = 45;
inline constexpr int32_t kMasterCloseMark = 46;
inline constexpr int32_t kMasterMessageLine = 47;
// Covers the skin's second field frame in the unlock window, which has one
// field only.
inline constexpr int32_t kMasterBlank = 48;

}  // namespace pb
