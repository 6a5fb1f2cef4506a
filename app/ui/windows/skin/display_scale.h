#pragma once
// The display scale the windows are laid out for, and the pictures made
// for it.

#include <string>

#include "toolkit/base/win.h"

namespace pb {

// The DPI of the display the program starts on: the system's, as Windows
// 10 reports it, else the screen's LOGPIXELSY (Windows 7 and 8, Wine); 96
// when neither answers.
int StartupDpi();

// Arial italic of `points` at `dpi`, as LOADFONT makes it at that DPI but,
// where the size rounds up, a pixel smaller, so that its line is never
// taller than the 96-DPI font's line scaled: a text that fits its box at
// 96 DPI fits it at every scale.  At 96 DPI the very font LOADFONT makes.
// 0 when it cannot be made; the caller keeps it.
HFONT ArialItalicAtDpi(int points, int dpi);

// The DPI of the pictures under data\ that suit `dpi`: the pictures are
// drawn for 96, 120, 144 and 192 DPI (100, 125, 150 and 200 %); the
// smallest of these not below `dpi`, or 192 above it.
int PictureDpiFor(int dpi);

// The file of the picture `path` names (made for 96 DPI, "data\Forms.png")
// as it is drawn for `pictureDpi`, one of PictureDpiFor's answers: the name
// with "@125", "@150" or "@200" before its extension ("data\Forms@150.png");
// `path` itself at 96 DPI.
std::string PictureFileAtDpi(const char* path, int pictureDpi);

// `picture` (drawn for `pictureDpi`) at `dpi`: the picture itself when the
// two are equal or it is 0, otherwise a copy stretched with halftoning to
// the size its 96-DPI picture has at `dpi`; the picture passed in is then
// deleted, unless the copy cannot be made.
HBITMAP PictureAtDpi(HBITMAP picture, int pictureDpi, int dpi);

}  // namespace pb
