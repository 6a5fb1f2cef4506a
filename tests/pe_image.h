#pragma once
// Reads the parts of a PE file that the product tests check: machine,
// subsystem, the names it exports and the DLLs it imports.

#include <cstdint>
#include <string>
#include <vector>

struct PeImage {
  uint16_t machine = 0;
  uint16_t subsystem = 0;
  std::vector<std::string> exports;  // names of the export table, in table order
  std::vector<std::string> imports;  // DLL names of the import table
};

// Parses the file at `path`; false when it cannot be read or is no PE32 image.
bool ReadPeImage(const std::string& path, PeImage& image);
