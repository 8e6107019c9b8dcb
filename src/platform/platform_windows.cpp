// The Windows version of the platform file.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// <windows.h> names ReplaceFileA or ReplaceFileW by this; the platform file has its own.
#undef ReplaceFile

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>

#include "platform/platform.h"

namespace tolvane::platform {

namespace {

std::atomic<const wchar_t*> interruptRemoves{nullptr};

// The exchange takes the name out of the slot as it reads it, so that a signal and a console event
// arriving together, the latter on a thread of its own, cannot both delete the file.
void RemoveRegistered() {
  if (const wchar_t* name = interruptRemoves.exchange(nullptr)) ::DeleteFileW(name);
}

// The default action goes back in before the signal is raised again, so that the process ends by
// that signal instead of entering this handler a second time.
extern "C" void RemoveRegisteredAndEnd(int signalNumber) {
  RemoveRegistered();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

// Ctrl-Break and the console window closing come as console events, not as signals.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  // Ctrl-C is left out because it reaches RemoveRegisteredAndEnd as SIGINT.
  if (event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT ||
      event == CTRL_SHUTDOWN_EVENT) {
    RemoveRegistered();
  }
  return FALSE;  // the default handling (ending the process) follows
}

// Asking for attributes only, and sharing everything, lets the query succeed while others have the
// file open. The caller closes the handle.
HANDLE OpenForFacts(const std::filesystem::path& path) {
  // FILE_FLAG_BACKUP_SEMANTICS opens folders too.
  return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::filesystem::path FilePath(const std::string& fileName) {
  // A path built from char8_t text is converted from UTF-8; from plain char it would go through
  // the system's code page.
  return std::filesystem::path(std::u8string(fileName.begin(), fileName.end()));
}

std::string LastNamePart(const std::string& fileName) {
  // The colon ends a drive prefix: "C:data.txt" gives "data.txt". A name that ends in a separator
  // gives an empty string.
  const std::size_t separator = fileName.find_last_of("/\\:");
  return separator == std::string::npos ? fileName : fileName.substr(separator + 1);
}

std::optional<FileFacts> FactsOf(const std::filesystem::path& path) {
  const HANDLE handle = OpenForFacts(path);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
  const DWORD type = ::GetFileType(handle);
  ::CloseHandle(handle);
  FileFacts facts;
  if (known) {
    facts.device = information.dwVolumeSerialNumber;
    // The cast comes before the shift, since a 32-bit value cannot be shifted by 32. Halves 1 and
    // 2 give 0x100000002.
    facts.file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    facts.links = information.nNumberOfLinks;
    // Folders open here too and lie on a disk, so the file type alone would let them pass as
    // regular.
    facts.regular = type == FILE_TYPE_DISK && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    facts.mode = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  } else {
    // A device (NUL, CON) has no file information: not a regular file, an identity of its own.
    facts.regular = false;
    facts.mode = 0666;
  }
  return facts;
}

bool SameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  const auto a = FactsOf(first);
  const auto b = FactsOf(second);
  // FactsOf fills in no volume or index for a device, so two different devices could look equal;
  // only regular files are compared.
  return a && b && a->regular && b->regular && a->device == b->device && a->file == b->file;
}

// Only the read-only attribute is asked, not the access control list, so an open may still be
// denied after true.
bool MayWrite(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

std::uint32_t NewFileMode() { return 0666; }

// Null is the one "not open" value of handle_: a failed CreateFileW's INVALID_HANDLE_VALUE is
// never stored. Clearing the source leaves a single owner to close the handle.
OutputFile::OutputFile(OutputFile&& other) noexcept : error_(other.error_), handle_(other.handle_) {
  other.handle_ = nullptr;
}

namespace {

// The system's latest error as an error code, the common ones as the portable conditions they are.
std::error_code LastError() {
  // This must run straight after the failed call, as a further system call may replace the code.
  const DWORD code = ::GetLastError();
  switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_ACCESS_DENIED:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    // A write to a pipe whose reader has left can report either of these codes.
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
      return std::make_error_code(std::errc::broken_pipe);
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::read_only_file_system);
    default:
      return std::error_code(static_cast<int>(code), std::system_category());
  }
}

}  // namespace

// Returning false lets callers end with "|| Failed()", which records the error only when the call
// before it failed.
bool OutputFile::Failed() {
  error_ = LastError();
  return false;
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  // Without this test, self-assignment would close the handle and then lose it.
  if (this != &other) {
    if (handle_ != nullptr) ::CloseHandle(handle_);
    handle_ = other.handle_;
    error_ = other.error_;
    other.handle_ = nullptr;
  }
  return *this;
}

OutputFile::~OutputFile() {
  if (handle_ != nullptr) ::CloseHandle(handle_);
}

// CREATE_NEW refuses a name that already exists, so no existing file is overwritten.
OutputFile OutputFile::CreateNew(const std::filesystem::path& path, std::error_code& error) {
  OutputFile file;
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    // LastError has no case for an existing file, so both codes are mapped here. For others, the
    // code is set again just before LastError reads it.
    error = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS
                ? std::make_error_code(std::errc::file_exists)
                : (::SetLastError(code), LastError());
    return file;
  }
  error.clear();
  file.handle_ = handle;
  return file;
}

OutputFile OutputFile::OpenExisting(const std::filesystem::path& path, std::error_code& error) {
  OutputFile file;
  // A named pipe without a server fails to open at once; nothing here waits.
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  error.clear();
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastError();
    return file;
  }
  // Opening leaves the old content in place, so a disk file is cut at position 0. Pipes and
  // consoles have no end to set.
  if (::GetFileType(handle) == FILE_TYPE_DISK) {
    LARGE_INTEGER start{};
    if (::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) == 0 || ::SetEndOfFile(handle) == 0) {
      // The error is read before CloseHandle can replace it; handle_ is still null, so the caller
      // gets a file that is not open.
      error = LastError();
      ::CloseHandle(handle);
      return file;
    }
  }
  file.handle_ = handle;
  return file;
}

bool OutputFile::is_open() const { return handle_ != nullptr; }

bool OutputFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit length, so large texts go in pieces: 0x50000000 bytes go as
    // 0x40000000 and then 0x10000000.
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (::WriteFile(handle_, bytes.data(), chunk, &written, nullptr) == 0) return Failed();
    // A successful write of nothing would repeat this loop forever. It leaves no system error to
    // read, so one is set directly.
    if (written == 0) {
      error_ = std::make_error_code(std::errc::no_space_on_device);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool OutputFile::WriteText(std::string_view text) {
  // Text mode, as the C runtime's: every LF goes out as CR LF, in one write of the whole.
  std::string bytes;
  // One extra byte for each LF makes the size exact: "a\nb" needs 3 + 1 = 4. A CR already before
  // an LF is kept, and another is added.
  bytes.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return Write(bytes);
}

bool OutputFile::FlushToDisk() {
  if (::GetFileType(handle_) != FILE_TYPE_DISK) return true;
  return ::FlushFileBuffers(handle_) != 0 || Failed();
}

bool OutputFile::SetOwnerAndMode(const std::optional<FileFacts>&, std::uint32_t mode) {
  // Windows files keep their owner from the folder's rules; the one permission bit is "read-only".
  FILE_BASIC_INFO basic{};
  // The current values are read first so that the file's times and other attributes are written
  // back with them.
  if (::GetFileInformationByHandleEx(handle_, FileBasicInfo, &basic, sizeof basic) == 0) return Failed();
  // Any write bit keeps the file writable: 0644 & 0222 is 0200, while 0444 & 0222 is 0.
  if ((mode & 0222) == 0) {
    basic.FileAttributes |= FILE_ATTRIBUTE_READONLY;
  } else {
    basic.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  }
  // Zero means "leave the attributes unchanged" to the system, so clearing a lone read-only bit
  // would otherwise have no effect.
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(handle_, FileBasicInfo, &basic, sizeof basic) != 0 || Failed();
}

bool OutputFile::Close() {
  const HANDLE handle = handle_;
  // Cleared before closing, so the destructor does not close the handle again even if CloseHandle
  // fails. A second Close reports bad_file_descriptor.
  handle_ = nullptr;
  if (handle == nullptr) {
    error_ = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  return ::CloseHandle(handle) != 0 || Failed();
}

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy, so
  // both paths must be on one volume.
  const bool replaced =
      ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  error = replaced ? std::error_code() : LastError();
  return replaced;
}

bool RemoveFile(const std::filesystem::path& path) { return ::DeleteFileW(path.c_str()) != 0; }

void InstallInterruptCleanup() {
  std::signal(SIGINT, RemoveRegisteredAndEnd);
  std::signal(SIGTERM, RemoveRegisteredAndEnd);
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

// The slot borrows the characters of name_, and there is only one slot: a second live object would
// replace the first one's name, and the end of either empties it.
RemovedOnInterrupt::RemovedOnInterrupt(const std::filesystem::path& file) : name_(file.native()) {
  interruptRemoves.store(name_.c_str());
}

// The slot is emptied while name_ still exists; members are destroyed only after this body.
RemovedOnInterrupt::~RemovedOnInterrupt() { interruptRemoves.store(nullptr); }

void UseStartingConsole() {
  // Nothing changes when the process already has a console or its parent has none to share. After
  // attaching, the streams must be reopened to reach that console.
  if (::GetConsoleWindow() != nullptr || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::FILE* ignored = nullptr;
  (void)::freopen_s(&ignored, "CONOUT$", "w", stdout);
  (void)::freopen_s(&ignored, "CONOUT$", "w", stderr);
}

// Large pages on Windows need a privilege an ordinary user lacks: nothing is asked.
void PreferLargePages(void* /*data*/, std::size_t /*bytes*/) {}

}  // namespace tolvane::platform
