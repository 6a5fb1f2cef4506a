#include "toolkit/testing/program_folder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "toolkit/files/base64.h"

namespace tktest {

namespace fs = std::filesystem;

std::string RecordFileOf(const std::vector<std::string>& texts) {
  std::string file;
  for (const std::string& text : texts) file += tk::Encode64(text) + "\r\n";
  return file;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

int CopyPictures(const std::string& from, const std::string& to, const char* leftOut) {
  std::error_code error;
  int copied = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".png" && extension != ".bmp") continue;
    if (leftOut != nullptr && entry.path().filename() == leftOut) continue;
    if (fs::copy_file(entry.path(), fs::path(to) / entry.path().filename(),
                      fs::copy_options::overwrite_existing, error)) {
      ++copied;
    }
  }
  return copied;
}

}  // namespace tktest
