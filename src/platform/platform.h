// What the standard library lacks for Tolvane's files, with one version for POSIX systems
// (platform_posix.cpp) and one for Windows (platform_windows.cpp): identity, owner and mode of a file,
// writing without waiting on a FIFO, flushing to the disk, replacing a file atomically, and removing a
// temporary file when the process is interrupted; and a hint for large blocks of memory. No other file of the
// engine includes a system header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tolvane::platform {

// A file name as the user gave it as a path: the bytes as they are on POSIX systems, UTF-8 on Windows.
std::filesystem::path FilePath(const std::string& fileName);

// The last part of a file name, its folders left off: what follows the last '/' (on Windows also the
// last '\\' or a drive's ':'); the whole name when it names no folder.
std::string LastNamePart(const std::string& fileName);

// What the report writer must know of an existing file, links followed.
struct FileFacts {
  std::uint64_t device = 0;  // with `file`: the file's identity, the same for each of its names
  std::uint64_t file = 0;
  std::uint64_t links = 1;  // hard links (names) the file has
  bool regular = false;     // a plain file, not a folder, device, FIFO or socket
  std::uint32_t owner = 0;  // user and group ids (0 on Windows)
  std::uint32_t group = 0;
  std::uint32_t mode = 0;  // permission bits, set-id bits included (07777)
};

// Nothing when no file of that name can be reached.
std::optional<FileFacts> FactsOf(const std::filesystem::path& path);

// True when both names lead to one existing file (whatever their spelling, links and hard links).
bool SameFile(const std::filesystem::path& first, const std::filesystem::path& second);

// Whether the permissions let this process write the existing file (it is not opened).
bool MayWrite(const std::filesystem::path& path);

// The permission bits an ordinary create gives a new file: 0666 less the process's umask.
std::uint32_t NewFileMode();

// A file open for writing, closed (without flushing to the disk) when it goes.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Creates a file that does not exist yet, readable and writable by its owner only; `error` says why
  // it could not (std::errc::file_exists when the name is taken).
  static OutputFile CreateNew(const std::filesystem::path& path, std::error_code& error);
  // Opens an existing file of any kind to write into it as it is, links followed, never waiting: a FIFO
  // without a reader, a socket and a folder do not open (`error` says why). A regular file is emptied.
  static OutputFile OpenExisting(const std::filesystem::path& path, std::error_code& error);
  static OutputFile OpenExisting(const std::filesystem::path& path) {
    std::error_code ignored;
    return OpenExisting(path, ignored);
  }

  bool is_open() const;
  // Writes all of `bytes`; false when the file takes fewer. A FIFO whose reader left fails the write
  // (never the process), and so does a file that would pass the process's file-size limit.
  bool Write(std::string_view bytes);
  // Writes `text` as this system's text files hold it: as it is on POSIX systems, each LF as CR LF on
  // Windows (the C runtime's text mode); false when the file takes less.
  bool WriteText(std::string_view text);
  // Flushes what was written to the disk; for a device or a FIFO, which have no disk, true.
  bool FlushToDisk();
  // Gives the file the owner and group of `like` where the process may set them (failures are not
  // errors) and then the permission bits `mode`, set-user-id and set-group-id bits removed.
  bool SetOwnerAndMode(const std::optional<FileFacts>& like, std::uint32_t mode);
  // Closes the file; false when the close reports an error of the writes before.
  bool Close();
  // Why the latest of the calls above that failed did; empty while none has.
  std::error_code error() const { return error_; }

 private:
  bool Failed();  // keeps the system's latest error as error(); false
  std::error_code error_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int descriptor_ = -1;
#endif
};

// Moves the file `from` over `to`, atomically: `to` is the old file or the new one, never a mixture or
// none (on Windows flushed through to the disk before it returns). `error` says why it could not.
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);
inline bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ignored;
  return ReplaceFile(from, to, ignored);
}

// Removes a file; false when it cannot be removed (or does not exist).
bool RemoveFile(const std::filesystem::path& path);

// Once installed (a program does it at its start), every signal that would end the process (an
// interrupt, a quit, a termination request, a hangup, an alarm, the user signals, a broken pipe, ...)
// removes the file registered at that moment, then ends the process as the signal would have ended it.
// A file-size limit no longer ends the process: the write that passes it fails instead.
void InstallInterruptCleanup();

// Registers a temporary file for that removal for as long as it lives; one at a time.
class RemovedOnInterrupt {
 public:
  explicit RemovedOnInterrupt(const std::filesystem::path& file);
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;
  ~RemovedOnInterrupt();

 private:
  std::filesystem::path::string_type name_;
};

// A program built without a console of its own (the window, on Windows) writes its standard output and
// error to the console it was started from, where there is one, so that --help shows there. Elsewhere
// the streams are the program's already: it does nothing.
void UseStartingConsole();

// Asks that the memory from `data` for `bytes` bytes be given large pages where the system offers them,
// so that a large block's first touch takes a few page faults in place of one per 4 KiB. Only a hint:
// nothing changes in what the memory holds, and where there are no large pages it does nothing.
void PreferLargePages(void* data, std::size_t bytes);

}  // namespace tolvane::platform
