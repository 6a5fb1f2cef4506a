#pragma once
// Replacing a book's file (data\Dat.dat, data\Book.locked) in one step:
// the new content goes to a temporary file beside the file the path leads
// to (through a link too, so that a link stays a link), created with the
// old file's attributes, flushed, and moved over it only while no other
// program has changed it since this run last saw it.  Every failure leaves
// the old file as it was and removes the temporary file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/base/win_system.h"

namespace pb {

// The ending of the temporary file a replace writes, beside its target.
inline constexpr const char* kTemporaryEnding = ".tmp";

// The attributes that a replaced file gives the file replacing it.
// Read-only is not among them: a replace refuses a read-only file.
// Offline and temporary describe the old content's storage, not the file;
// compression and encryption come from the folder.
inline constexpr DWORD kKeptFileAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// What tells one state of a file from another: which file it is (volume
// and file index), its size and its last-write time.
struct FileStamp {
  bool present = false;  // false: there was no file (the rest is 0)
  DWORD volume = 0;
  uint64_t index = 0;
  uint64_t size = 0;
  uint64_t lastWrite = 0;  // in FILETIME units
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file open as `file`; nothing (the Win32 error in
// GetLastError) when the system cannot tell.
std::optional<FileStamp> StampOf(HANDLE file);
// Stamps the file at `path` as it is now (a stamp of no file when there is
// none), also while another program holds it open; 0, or the Win32 error.
DWORD StampFile(const char* path, FileStamp& stamp);

// The file `path` stands for: the final path of the file it leads to when
// it is (or lies in) a symbolic link or junction, else `path` itself, also
// when there is no such file.  0, or the Win32 error when the link cannot
// be followed.
DWORD ResolveFile(const char* path, std::string& target);

// Writes `bytes` with one WriteFile; 0, or the Win32 error.  A write that
// takes fewer bytes than it was given fails too (ERROR_DISK_FULL): a write
// to a file stops short only when the disk is full, and under Wine that is
// how a full disk shows first, before any error.
DWORD WriteAll(HANDLE file, std::string_view bytes);

// Deletes `path` if it is there, also when it is hidden or read-only (a
// file a cut-off save left behind).
void RemoveLeftover(const std::string& path);

// Writes the new content to the open temporary file; 0, or the Win32 error.
using ContentWriter = std::function<DWORD(HANDLE file)>;
// Runs once the new content is whole on disk, right before the move, with
// the path of the file about to be replaced (keeping a copy of it, say);
// 0, or the Win32 error that stops the replace.
using BeforeReplace = std::function<DWORD(const std::string& target)>;

// Replaces the file `path` leads to (ResolveFile) with what `write` writes:
// the temporary file <target>.tmp is created with the target's
// kKeptFileAttributes (marked for archiving), written, flushed and closed,
// `before` runs, and the file is moved over the target (waiting about a
// second for a program that holds it open).  0, or the Win32 error;
// ERROR_ACCESS_DENIED for a read-only target; kRecordFileChangedError
// (save_outcome.h) when the target is there but no longer matches `seen`
// (checked before the write and right before each try of the move;
// nothing: no comparison; a file that is gone is written anew).
DWORD ReplaceBookFile(const char* path, const std::optional<FileStamp>& seen,
                      const ContentWriter& write, const BeforeReplace& before = nullptr);

}  // namespace pb
