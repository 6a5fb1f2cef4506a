#pragma once
// The main window: a hidden borderless 800 x 600 popup with the login list,
// five image buttons and the search field, later cut to its outline,
// painted with its skin, centred, shown and made topmost.

namespace pb {

// Opens the hidden main window (into App().mainWindow) under the program's
// name and icon, giving the focus back to its control on each activation;
// makes Arial 10 pt italic the default gadget font and creates gadgets 1 to
// 6 and 15 with their colours, the login list's horizontal extent following
// its widest row.  The rows are filled afterwards by the record book.
void CreateMainWindow();

// Gives the main window its shape and skin, centres it (offset from
// another copy's window there), shows it with the caret in the search
// field and makes it topmost.
void ShowMainWindow();
// Lays the main window's gadgets, fonts, pictures, outline and skin out
// again for App().dpi, after the pictures were loaded at it; the window's
// own rectangle is the caller's.
void RescaleMainWindow();

}  // namespace pb
