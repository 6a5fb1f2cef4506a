#include "app/ui/start/message_lines.h"

#include "toolkit/base/win.h"

namespace pb {

namespace {

// The dialog units of a message box's text column under Wine, whose is
// the narrowest (306 px at 96 DPI, 613 px at 192 DPI, measured).
constexpr int kTextColumnDialogUnits = 176;

// Where `line`, which does not fit whole, is cut: after its `room`
// characters that fit, at the last space or backslash among them.
std::size_t CutOf(const std::string& line, std::size_t room) {
  std::size_t cut = line.find_last_of(' ', room);
  if (cut != std::string::npos && cut != 0) return cut + 1;
  cut = room == 0 ? std::string::npos : line.find_last_of('\\', room - 1);
  if (cut != std::string::npos && cut != 0) return cut + 1;
  return room;
}

// How many leading characters of `line` fit (at least one, so that every
// cut makes headway).
std::size_t Room(const std::string& line,
                 const std::function<bool(std::string_view line)>& fits) {
  std::size_t low = 1;
  std::size_t high = line.size();
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(std::string_view(line).substr(0, middle))) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

void AppendWrapped(std::string& wrapped, std::string line,
                   const std::function<bool(std::string_view line)>& fits) {
  while (!line.empty() && !fits(line)) {
    const std::size_t cut = CutOf(line, Room(line, fits));
    std::string head = line.substr(0, cut);
    if (head.size() > 1 && head.back() == ' ') head.pop_back();
    wrapped += head + "\n";
    line.erase(0, cut);
  }
  wrapped += line;
}

// The message font, as the system gives it to message boxes; made once
// for the run (a message is shown at most a few times) and kept.
HFONT MessageFont() {
  static const HFONT font = [] {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) {
      return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return CreateFontIndirectA(&metrics.lfMessageFont);
  }();
  return font;
}

}  // namespace

std::string WrappedLines(const std::string& text,
                         const std::function<bool(std::string_view line)>& fits) {
  std::string wrapped;
  std::size_t lineStart = 0;
  for (;;) {
    const std::size_t newline = text.find('\n', lineStart);
    AppendWrapped(wrapped,
                  text.substr(lineStart, newline == std::string::npos ? std::string::npos
                                                                       : newline - lineStart),
                  fits);
    if (newline == std::string::npos) break;
    wrapped += "\n";
    lineStart = newline + 1;
  }
  return wrapped;
}

std::string WrappedLines(const std::string& text, std::size_t width) {
  return WrappedLines(text, [width](std::string_view line) { return line.size() <= width; });
}

std::string MessageBoxLines(const std::string& text) {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return text;
  const HGDIOBJ before = SelectObject(screen, MessageFont());
  // A dialog unit is a quarter of the font's average letter, as Windows
  // measures it: over the 52 letters of the alphabet.
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE letters{};
  GetTextExtentPoint32A(screen, kLetters.data(), static_cast<int>(kLetters.size()), &letters);
  const int column =
      MulDiv(kTextColumnDialogUnits, letters.cx, static_cast<int>(kLetters.size()) * 4);
  const std::string wrapped = WrappedLines(text, [&](std::string_view line) {
    SIZE size{};
    GetTextExtentPoint32A(screen, line.data(), static_cast<int>(line.size()), &size);
    return size.cx <= column;
  });
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  return wrapped;
}

}  // namespace pb
