// Special files made in a test's own folder, never the system's (POSIX only).
#pragma once

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace tolvane::testing {

// A character device of the given numbers (1, 3 is the null device); false where mknod is not allowed.
inline bool MakeCharacterDevice(const std::filesystem::path& path, unsigned major, unsigned minor) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

// A socket bound at `path`, left behind when its descriptor is closed.
inline bool MakeSocket(const std::filesystem::path& path) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (s < 0 || path.native().size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path.c_str());
  const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return bound;
}

}  // namespace tolvane::testing
#endif
