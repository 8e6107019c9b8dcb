// Runs a program as its own process and collects its exit code, standard output and standard error.
#pragma once

#ifdef _WIN32
#include <windows.h>

#include <thread>
#else
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::cli::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when the process did not exit normally
  int signal = 0;     // the signal that ended it, where one did
  std::string out;
  std::string err;
};

struct ProcessLimits {
  // Largest file the process may write, in bytes (RLIMIT_FSIZE); a write beyond it fails as on a full
  // disk instead of raising SIGXFSZ. Pipes are not files: the output is still collected. Only where
  // kCanLimitFileSize holds.
  std::optional<std::uint64_t> fileSizeLimit;
  // With fileSizeLimit: SIGXFSZ as a shell leaves it (its default ends the process) instead of ignored.
  bool fileSizeSignalAsDefault = false;
  // Standard output goes to this file in place of the pipe (out then stays empty).
  std::optional<std::string> standardOutputFile;
  // Largest address space of the process (RLIMIT_AS): allocations beyond it fail. Only where
  // kCanLimitAddressSpace holds.
  std::optional<std::uint64_t> addressSpaceLimit;
  // Run as this user and group (the superuser giving up its rights), so that permissions apply.
  std::optional<unsigned> user;
};

#ifdef _WIN32

// Windows has no limit on the size of the files one process writes, and wine enforces no job's
// memory limit.
inline constexpr bool kCanLimitFileSize = false;
inline constexpr bool kCanLimitAddressSpace = false;
// Standard error is a console's text, written in the C runtime's text mode.
inline constexpr const char* kErrorLineEnd = "\r\n";

namespace detail {

inline std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// One argument as the C runtime's command-line parser reads it back: quoted when it is empty or holds
// blanks or quotes, with the backslashes before a quote doubled.
inline std::string Quoted(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, '\\');
  quoted.push_back('"');
  return quoted;
}

inline void Drain(HANDLE pipe, std::string* sink) {
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) sink->append(buffer, got);
  ::CloseHandle(pipe);
}

}  // namespace detail

inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                                const ProcessLimits& limits = {}) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  if (!::CreatePipe(&outRead, &outWrite, &inherited, 0)) return {};
  if (!::CreatePipe(&errRead, &errWrite, &inherited, 0)) {
    ::CloseHandle(outRead);
    ::CloseHandle(outWrite);
    return {};
  }
  ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE outFile = INVALID_HANDLE_VALUE;
  if (limits.standardOutputFile) {
    outFile = ::CreateFileW(detail::Wide(*limits.standardOutputFile).c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = limits.standardOutputFile ? outFile : outWrite;
  startup.hStdError = errWrite;
  std::string commandLine = detail::Quoted(program);
  for (const std::string& arg : args) {
    commandLine += ' ';
    commandLine += detail::Quoted(arg);
  }
  std::wstring wideCommandLine = detail::Wide(commandLine);
  std::wstring application = detail::Wide(program);
  for (wchar_t& c : application) {
    if (c == L'/') c = L'\\';
  }
  PROCESS_INFORMATION process{};
  // Under wine a start now and then fails with ERROR_INTERNAL_ERROR (1359) while the machine is busy;
  // the program never ran, so it is started again, a few times at most.
  bool started = false;
  DWORD startError = 0;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    std::wstring attemptLine = wideCommandLine;  // CreateProcessW may write into the command line
    started = ::CreateProcessW(application.c_str(), attemptLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               nullptr, &startup, &process);
    startError = started ? 0 : ::GetLastError();
    if (startError != ERROR_INTERNAL_ERROR) break;
    ::Sleep(100);
  }
  ::CloseHandle(outWrite);
  ::CloseHandle(errWrite);
  if (outFile != INVALID_HANDLE_VALUE) ::CloseHandle(outFile);

  ProcessResult result;
  std::thread errReader(detail::Drain, errRead, &result.err);
  detail::Drain(outRead, &result.out);
  errReader.join();
  if (!started) {
    result.err = "cannot start " + program + ": Windows error " + std::to_string(startError);
    return result;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  if (::GetExitCodeProcess(process.hProcess, &exitCode)) result.exitCode = static_cast<int>(exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return result;
}

#else

inline constexpr bool kCanLimitFileSize = true;
inline constexpr bool kCanLimitAddressSpace = true;
inline constexpr const char* kErrorLineEnd = "\n";

inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                                const ProcessLimits& limits = {}) {
  int outPipe[2];
  int errPipe[2];
  if (::pipe(outPipe) != 0) return {-1, 0, {}, "the test could not make a pipe"};
  if (::pipe(errPipe) != 0) {
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    return {-1, 0, {}, "the test could not make a pipe"};
  }
  const pid_t child = ::fork();
  if (child < 0) {
    // Without a child there is nothing to wait for: an exit code of 0 from waitpid's untouched status
    // would pass for a run that succeeded and wrote nothing.
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
    return {-1, 0, {}, std::string("the test could not start ") + program + ": fork failed"};
  }
  if (child == 0) {
    if (limits.standardOutputFile) {
      const int fd = ::open(limits.standardOutputFile->c_str(), O_WRONLY);
      ::dup2(fd, STDOUT_FILENO);
    } else {
      ::dup2(outPipe[1], STDOUT_FILENO);
    }
    ::dup2(errPipe[1], STDERR_FILENO);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
    if (limits.fileSizeLimit) {
      ::signal(SIGXFSZ, limits.fileSizeSignalAsDefault ? SIG_DFL : SIG_IGN);
      const auto size = static_cast<rlim_t>(*limits.fileSizeLimit);
      const rlimit limit{size, size};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (limits.addressSpaceLimit) {
      const auto size = static_cast<rlim_t>(*limits.addressSpaceLimit);
      const rlimit limit{size, size};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (limits.user &&
        (::setgroups(0, nullptr) != 0 || ::setgid(*limits.user) != 0 || ::setuid(*limits.user) != 0)) {
      ::_exit(126);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);

  ProcessResult result;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;  // a signal is no end of the output
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  int status = 0;
  pid_t waited = -1;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) return result;  // exitCode stays -1: the end of the child is unknown
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

#endif

}  // namespace tolvane::cli::testing
