#pragma once
// The names screen readers announce for the controls: each picture
// button's, each field's and the list's.  A name is the control's own
// window text, or for a field and the list the text of the label created
// just before it, which is where the system's accessibility proxies look.

namespace pb {

inline constexpr const char* kAddName = "Add";
inline constexpr const char* kEditName = "Edit";
inline constexpr const char* kDeleteName = "Delete";
inline constexpr const char* kLockName = "Lock";
inline constexpr const char* kMinimiseName = "Minimise";
inline constexpr const char* kCloseName = "Close";
inline constexpr const char* kRandomName = "Random";
inline constexpr const char* kConfirmName = "OK";
inline constexpr const char* kSearchName = "Search";
inline constexpr const char* kLoginsName = "Logins";

// What the editor's close mark paints, while its name is kCloseName.
inline constexpr const char* kCloseMarkPainted = "X";

}  // namespace pb
