#include "results/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace tolvane {

namespace {

// The folder part of a file name, with its final '/', or "" for a name in the current directory.
std::string FolderOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// The permissions the finished file should have: those of the file it replaces, else 0666 less the
// process's umask, as a file created by an ordinary open would get.
mode_t PermissionsFor(const std::string& fileName) {
  struct stat existing {};
  if (::stat(fileName.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// An open temporary file that is removed again unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folder) : path_(folder + ".tolvane-XXXXXX") {
    fd_ = ::mkstemp(path_.data());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_ && opened()) ::unlink(path_.c_str());
  }

  bool opened() const { return fd_ >= 0 || closed_; }
  int fd() const { return fd_; }

  // Flushes the contents to the disk and closes the file; false when either fails.
  bool Close() {
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    closed_ = true;
    return synced && closed;
  }

  bool RenameTo(const std::string& fileName) {
    renamed_ = ::rename(path_.c_str(), fileName.c_str()) == 0;
    return renamed_;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool closed_ = false;
  bool renamed_ = false;
};

}  // namespace

bool WriteFileReplacing(const std::string& fileName, const std::vector<std::string>& pieces) {
  if (fileName.empty()) return false;
  // A file that could not be opened for writing in place is not replaced behind its owner's back.
  if (::access(fileName.c_str(), F_OK) == 0 && ::access(fileName.c_str(), W_OK) != 0) return false;
  const mode_t permissions = PermissionsFor(fileName);
  TemporaryFile temporary(FolderOf(fileName));
  if (!temporary.opened()) return false;
  if (::fchmod(temporary.fd(), permissions) != 0) return false;
  for (const std::string& piece : pieces) {
    if (!WriteAll(temporary.fd(), piece)) return false;
  }
  if (!temporary.Close()) return false;
  return temporary.RenameTo(fileName);
}

}  // namespace tolvane
