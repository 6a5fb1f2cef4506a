#pragma once
// The registered clipboard formats that keep a copied password to itself:
// viewers and monitors ignore the content, the system's clipboard history
// and cloud clipboard do not keep it.  Each holds a DWORD 0 beside the
// password's CF_TEXT, put on the clipboard in this order in the same
// opening (password_clipboard.h); the tests look for the same names.

namespace pb {

inline constexpr const char* kPrivacyFormats[] = {
    "Clipboard Viewer Ignore",
    "ExcludeClipboardContentFromMonitorProcessing",
    "CanIncludeInClipboardHistory",
    "CanUploadToCloudClipboard",
};

}  // namespace pb
