#include "toolkit/files/line_rules.h"

namespace tk {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

}  // namespace

std::size_t TakeLineBytes(std::string& line, std::string_view waiting) {
  const std::size_t lf = waiting.find(kLf);
  std::string_view bytes = waiting.substr(0, lf);
  // A CR never ends a line, wherever it stands.
  for (std::size_t cr = bytes.find(kCr); cr != std::string_view::npos; cr = bytes.find(kCr)) {
    line.append(bytes.substr(0, cr));
    bytes.remove_prefix(cr + 1);
  }
  line.append(bytes);
  return lf == std::string_view::npos ? std::string_view::npos : lf + 1;
}

}  // namespace tk
