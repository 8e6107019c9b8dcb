// The POSIX version of the platform file.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/platform.h"

namespace tolvane::platform {

namespace {

std::atomic<const char*> interruptRemoves{nullptr};

extern "C" void RemoveRegisteredAndEnd(int signalNumber) {
  if (const char* name = interruptRemoves.exchange(nullptr)) ::unlink(name);
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

}  // namespace

std::filesystem::path FilePath(const std::string& fileName) { return std::filesystem::path(fileName); }

std::string LastNamePart(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::optional<FileFacts> FactsOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  FileFacts facts;
  facts.device = static_cast<std::uint64_t>(status.st_dev);
  facts.file = static_cast<std::uint64_t>(status.st_ino);
  facts.links = static_cast<std::uint64_t>(status.st_nlink);
  facts.regular = S_ISREG(status.st_mode);
  facts.owner = static_cast<std::uint32_t>(status.st_uid);
  facts.group = static_cast<std::uint32_t>(status.st_gid);
  facts.mode = static_cast<std::uint32_t>(status.st_mode & 07777);
  return facts;
}

bool SameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  const auto a = FactsOf(first);
  const auto b = FactsOf(second);
  return a && b && a->device == b->device && a->file == b->file;
}

bool MayWrite(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

std::uint32_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~static_cast<std::uint32_t>(mask);
}

OutputFile::OutputFile(OutputFile&& other) noexcept : error_(other.error_), descriptor_(other.descriptor_) {
  other.descriptor_ = -1;
}

bool OutputFile::Failed() {
  error_ = std::error_code(errno, std::generic_category());
  return false;
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = other.descriptor_;
    error_ = other.error_;
    other.descriptor_ = -1;
  }
  return *this;
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

OutputFile OutputFile::CreateNew(const std::filesystem::path& path, std::error_code& error) {
  OutputFile file;
  file.descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
  error = file.descriptor_ >= 0 ? std::error_code() : std::error_code(errno, std::generic_category());
  return file;
}

OutputFile OutputFile::OpenExisting(const std::filesystem::path& path, std::error_code& error) {
  OutputFile file;
  // O_NONBLOCK: a FIFO that nobody reads refuses at once (ENXIO) instead of waiting for a reader.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  error = descriptor < 0 ? std::error_code(errno, std::generic_category()) : std::error_code();
  if (descriptor < 0) return file;
  file.descriptor_ = descriptor;
  struct stat status {};
  const int flags = ::fcntl(descriptor, F_GETFL);
  // Once open, writes wait for a slow reader as ordinary writes do.
  if (::fstat(descriptor, &status) != 0 || flags < 0 ||
      ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      (S_ISREG(status.st_mode) && ::ftruncate(descriptor, 0) != 0)) {
    error = std::error_code(errno, std::generic_category());
    ::close(descriptor);
    file.descriptor_ = -1;
  }
  return file;
}

bool OutputFile::is_open() const { return descriptor_ >= 0; }

// SIGPIPE held back while a file is written: a reader that leaves fails the write with EPIPE, and the
// signal it raised is taken before it could end the process. Standard output is no file written here
// and keeps the signal's usual end.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;
  ~PipeSignalHeld() {
    const int saved = errno;
    if (!sigismember(&previous_, SIGPIPE)) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE)) {
        const timespec none{};
        ::sigtimedwait(&pipe_, nullptr, &none);
      }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = saved;
  }

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
};

bool OutputFile::Write(std::string_view bytes) {
  const PipeSignalHeld held;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Failed();
    }
    if (written == 0) {
      errno = ENOSPC;
      return Failed();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool OutputFile::WriteText(std::string_view text) { return Write(text); }

bool OutputFile::FlushToDisk() {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) return Failed();
  if (!S_ISREG(status.st_mode)) return true;
  return ::fsync(descriptor_) == 0 || Failed();
}

bool OutputFile::SetOwnerAndMode(const std::optional<FileFacts>& like, std::uint32_t mode) {
  if (like) {
    // The owner only the superuser may give; the group any member of it. A change of owner clears
    // set-id bits, so the mode follows it.
    if (::fchown(descriptor_, static_cast<uid_t>(like->owner), static_cast<gid_t>(like->group)) != 0) {
      [[maybe_unused]] const int ignored =
          ::fchown(descriptor_, static_cast<uid_t>(-1), static_cast<gid_t>(like->group));
    }
  }
  return ::fchmod(descriptor_, static_cast<mode_t>(mode & 0777)) == 0 || Failed();
}

bool OutputFile::Close() {
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (descriptor < 0) {
    error_ = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  return ::close(descriptor) == 0 || Failed();
}

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  const bool replaced = ::rename(from.c_str(), to.c_str()) == 0;
  error = replaced ? std::error_code() : std::error_code(errno, std::generic_category());
  return replaced;
}

bool RemoveFile(const std::filesystem::path& path) { return ::unlink(path.c_str()) == 0; }

// Every signal whose default ends the process, but those of a fault in the program itself (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS), whose handlers belong to the tools that look
// for such faults.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPIPE,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

void InstallInterruptCleanup() {
  // A write past the file-size limit fails with EFBIG, as one on a full disk, in place of ending the
  // process with a half-written temporary file.
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = RemoveRegisteredAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : kEndingSignals) {
    // A signal that the parent ignored (nohup) stays ignored.
    struct sigaction previous {};
    if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signalNumber, &action, nullptr);
  }
}

RemovedOnInterrupt::RemovedOnInterrupt(const std::filesystem::path& file) : name_(file.native()) {
  interruptRemoves.store(name_.c_str());
}

RemovedOnInterrupt::~RemovedOnInterrupt() { interruptRemoves.store(nullptr); }

void UseStartingConsole() {}

void PreferLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // madvise takes whole pages: the pages that lie entirely within the block.
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pageSize <= 0 || data == nullptr) return;
  const auto page = static_cast<std::uintptr_t>(pageSize);
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (begin < end) ::madvise(static_cast<char*>(data) + (begin - start), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace tolvane::platform
