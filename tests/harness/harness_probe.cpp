// A deliberately broken test program for the test of scripts/wine-exec.sh.
// PB_PROBE chooses how it breaks; PB_PROBE_STATE names a file (a Windows
// path) that makes the first run differ from the second:
//   stop-once   the first run makes the file and ends with status 0 in the
//               middle of its case, before GoogleTest's summary; later runs
//               pass
//   fail-wait   the first run makes the file after a failed assertion and
//               waits (up to 60 s) for the test to end its wineserver;
//               later runs pass
//   hang        a line on standard output, then no end
//   box         a message box that nobody answers
// With no PB_PROBE the case passes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool StateFileMade() {
  return GetFileAttributesA(Variable("PB_PROBE_STATE").c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool MakeStateFile() {
  const std::string path = Variable("PB_PROBE_STATE");
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Waits, as a program whose server went away does, until something ends
// it; gives up after a minute so that a broken test cannot leave it behind.
void WaitToBeEnded() {
  for (int i = 0; i < 600; ++i) Sleep(100);
}

TEST(Probe, BreaksAsAsked) {
  const std::string probe = Variable("PB_PROBE");
  if (probe == "stop-once" && MakeStateFile()) {
    std::fflush(stdout);
    std::exit(0);
  }
  if (probe == "fail-wait" && !StateFileMade()) {
    ADD_FAILURE() << "the probe's deliberate failure";
    std::fflush(stdout);
    MakeStateFile();
    WaitToBeEnded();
  }
  if (probe == "hang") {
    std::printf("probe: about to hang\n");
    std::fflush(stdout);
    for (;;) Sleep(1000);
  }
  if (probe == "box") MessageBoxA(nullptr, "Nobody answers this box.", "Probe", MB_OK);
  SUCCEED();
}

}  // namespace
