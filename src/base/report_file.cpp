#include "base/report_file.h"

#include <chrono>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include "platform/platform.h"

namespace tolvane {

namespace {

namespace fs = std::filesystem;

bool WriteAll(platform::OutputFile& file, const std::vector<std::string>& pieces, LineEnds lineEnds) {
  for (const std::string& piece : pieces) {
    if (!(lineEnds == LineEnds::kSystemText ? file.WriteText(piece) : file.Write(piece))) return false;
  }
  return true;
}

bool WriteInPlace(const fs::path& path, const std::vector<std::string>& pieces, LineEnds lineEnds) {
  platform::OutputFile file = platform::OutputFile::OpenExisting(path);
  if (!file.is_open()) return false;
  const bool written = WriteAll(file, pieces, lineEnds) && file.FlushToDisk();
  return file.Close() && written;
}

// The name a link (or a chain of links) leads to, also where that name does not exist yet. Nothing for
// a chain of links that never ends (a loop): such a name is refused, never replaced.
std::optional<fs::path> FollowLinks(fs::path path) {
  std::error_code error;
  if (fs::exists(path, error)) {
    const fs::path target = fs::canonical(path, error);
    return error ? path : target;
  }
  constexpr int kMostLinks = 40;  // as many as the system follows before it gives up
  for (int hops = 0; fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
    const fs::path target = fs::read_symlink(path, error);
    if (error || hops == kMostLinks) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// ".NAME.tolvane-tmp-XXXXXX" beside `target`, the name cut so that the whole stays a valid name.
fs::path TemporaryNameFor(const fs::path& target, std::mt19937& random) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name(1, '.');
  name.append(target.filename().string(), 0, 100);
  name.append(".tolvane-tmp-");
  for (int i = 0; i < 6; ++i) name += kLetters[random() % kLetters.size()];
  return target.parent_path() / platform::FilePath(name);
}

enum class Replacement { kDone, kFailed, kNotPossible };

// Writes the text to a temporary file beside `target` and moves it over `target`. kNotPossible when no
// temporary file could be made or moved into place (nothing of `target` has changed then).
Replacement ReplaceThroughTemporary(const fs::path& target, const std::vector<std::string>& pieces,
                                    LineEnds lineEnds, const std::optional<platform::FileFacts>& earlier) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(
      std::random_device{}() ^ std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path temporary = TemporaryNameFor(target, random);
    // Registered before it is made, so that no interrupt can come between its making and its
    // registration and leave it behind.
    const platform::RemovedOnInterrupt removedOnInterrupt(temporary);
    std::error_code error;
    platform::OutputFile file = platform::OutputFile::CreateNew(temporary, error);
    if (!file.is_open()) {
      if (error == std::errc::file_exists) continue;
      return Replacement::kNotPossible;
    }
    const std::uint32_t mode = earlier ? earlier->mode : platform::NewFileMode();
    const bool written =
        file.SetOwnerAndMode(earlier, mode) && WriteAll(file, pieces, lineEnds) && file.FlushToDisk();
    const bool closed = file.Close();
    if (!written || !closed) {
      platform::RemoveFile(temporary);
      return Replacement::kFailed;
    }
    if (!platform::ReplaceFile(temporary, target)) {
      platform::RemoveFile(temporary);
      return Replacement::kNotPossible;
    }
    return Replacement::kDone;
  }
  return Replacement::kNotPossible;
}

}  // namespace

bool FileNameTaken(const std::string& fileName) {
  if (fileName.empty()) return false;
  std::error_code error;
  return fs::exists(fs::symlink_status(platform::FilePath(fileName), error));
}

bool IsSameFile(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return false;
  return platform::SameFile(platform::FilePath(first), platform::FilePath(second));
}

bool WriteFileReplacing(const std::string& fileName, const std::vector<std::string>& pieces,
                        const std::string& keepIntact, LineEnds lineEnds) {
  if (fileName.empty() || IsSameFile(fileName, keepIntact)) return false;
  const fs::path path = platform::FilePath(fileName);
  const std::optional<platform::FileFacts> existing = platform::FactsOf(path);

  if (!existing) {
    const std::optional<fs::path> target = FollowLinks(path);
    return target && ReplaceThroughTemporary(*target, pieces, lineEnds, std::nullopt) == Replacement::kDone;
  }
  if (!existing->regular) return WriteInPlace(path, pieces, lineEnds);
  // A file that could not be opened for writing in place is not replaced behind its owner's back.
  if (!platform::MayWrite(path)) return false;
  if (existing->links > 1) return WriteInPlace(path, pieces, lineEnds);
  const std::optional<fs::path> target = FollowLinks(path);
  if (!target) return false;
  switch (ReplaceThroughTemporary(*target, pieces, lineEnds, existing)) {
    case Replacement::kDone:
      return true;
    case Replacement::kFailed:
      return false;
    case Replacement::kNotPossible:
      break;
  }
  return WriteInPlace(path, pieces, lineEnds);
}

}  // namespace tolvane
