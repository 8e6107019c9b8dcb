#include "base/report_file.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/platform.h"

namespace tolvane {

namespace {

namespace fs = std::filesystem;

WriteOutcome Unwritable(std::error_code error) {
  return WriteOutcome{WriteResult::kUnwritable, WriteFailureReason(error)};
}

bool WritePiece(platform::OutputFile& file, std::string_view piece, LineEnds lineEnds) {
  return lineEnds == LineEnds::kSystemText ? file.WriteText(piece) : file.Write(piece);
}

// The pieces go out gathered, up to kGathered bytes a write: every write is a call of the system, and
// a report is a piece a line.
bool WriteAll(platform::OutputFile& file, const std::vector<std::string>& pieces, LineEnds lineEnds) {
  constexpr std::size_t kGathered = std::size_t{1} << 16;
  std::string gathered;
  for (const std::string& piece : pieces) {
    if (!gathered.empty() && gathered.size() + piece.size() > kGathered) {
      if (!WritePiece(file, gathered, lineEnds)) return false;
      gathered.clear();
    }
    if (piece.size() >= kGathered) {
      if (!WritePiece(file, piece, lineEnds)) return false;
    } else {
      gathered += piece;
    }
  }
  return gathered.empty() || WritePiece(file, gathered, lineEnds);
}

// An existing file that did not open for writing: a FIFO without a reader is no file to write into.
WriteOutcome OpenRefusal(const fs::path& path, std::error_code error) {
  std::error_code ignored;
  if (error == std::errc::no_such_device_or_address && fs::is_fifo(fs::status(path, ignored))) {
    return WriteOutcome{WriteResult::kNotRegularFile, "it is a FIFO that no process reads"};
  }
  return Unwritable(error);
}

WriteOutcome WriteInPlace(const fs::path& path, const std::vector<std::string>& pieces, LineEnds lineEnds) {
  std::error_code error;
  platform::OutputFile file = platform::OutputFile::OpenExisting(path, error);
  if (!file.is_open()) return OpenRefusal(path, error);
  const bool written = WriteAll(file, pieces, lineEnds) && file.FlushToDisk();
  const std::error_code writeError = file.error();
  const bool closed = file.Close();
  if (written && closed) return {};
  return Unwritable(written ? file.error() : writeError);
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

enum class ReplacementResult { kDone, kFailed, kNotPossible };

struct Replacement {
  ReplacementResult result = ReplacementResult::kDone;
  std::error_code error;  // why it failed or was not possible
};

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
      return {ReplacementResult::kNotPossible, error};
    }
    const std::uint32_t mode = earlier ? earlier->mode : platform::NewFileMode();
    const bool written =
        file.SetOwnerAndMode(earlier, mode) && WriteAll(file, pieces, lineEnds) && file.FlushToDisk();
    const std::error_code writeError = file.error();
    const bool closed = file.Close();
    if (!written || !closed) {
      platform::RemoveFile(temporary);
      return {ReplacementResult::kFailed, written ? file.error() : writeError};
    }
    if (!platform::ReplaceFile(temporary, target, error)) {
      platform::RemoveFile(temporary);
      return {ReplacementResult::kNotPossible, error};
    }
    return {};
  }
  return {ReplacementResult::kNotPossible, std::make_error_code(std::errc::file_exists)};
}

// Where a name leads: links followed in every part, and a name not written yet taken through its
// folder; the name made absolute and plain where that cannot be found.
fs::path WhereNameLeads(const std::string& fileName) {
  std::error_code error;
  fs::path path = fs::absolute(platform::FilePath(fileName), error);
  if (error) return platform::FilePath(fileName).lexically_normal();
  if (const std::optional<fs::path> target = FollowLinks(path)) path = *target;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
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

bool NamesLeadToOneFile(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return false;
  return IsSameFile(first, second) || WhereNameLeads(first) == WhereNameLeads(second);
}

std::string WriteFailureReason(std::error_code error) {
  using std::errc;
  struct Phrase {
    errc condition;
    const char* text;
  };
  static constexpr Phrase kPhrases[] = {
      {errc::no_space_on_device, "the disk is full"},
      {errc::permission_denied, "permission denied"},
      {errc::operation_not_permitted, "permission denied"},
      {errc::read_only_file_system, "the file system is read-only"},
      {errc::is_a_directory, "it is a folder"},
      {errc::no_such_device_or_address, "no process reads it"},
      {errc::too_many_symbolic_link_levels, "its links lead round in a loop"},
      {errc::filename_too_long, "the name is too long"},
      {errc::no_such_file_or_directory, "its folder does not exist"},
      {errc::not_a_directory, "a part of its name is not a folder"},
      {errc::file_too_large, "the file would pass the size limit on files"},
      {errc::broken_pipe, "its reader left before the whole text was written"},
      {errc::io_error, "an input or output error"},
  };
  for (const Phrase& phrase : kPhrases) {
    if (error == phrase.condition) return phrase.text;
  }
#ifdef EDQUOT
  if (error.category() == std::generic_category() && error.value() == EDQUOT)
    return "the disk quota is used up";
#endif
  return error ? error.message() : std::string("it could not be written");
}

std::string WriteFailureSentence(const WriteOutcome& outcome) {
  std::string sentence = outcome.reason.empty() ? std::string("it could not be written") : outcome.reason;
  if (sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
  return sentence + ".";
}

WriteOutcome RefusalBeforeWriting(const std::string& fileName, const std::string& keepIntact) {
  if (fileName.empty()) return Unwritable(std::make_error_code(std::errc::no_such_file_or_directory));
  if (IsSameFile(fileName, keepIntact)) {
    return WriteOutcome{WriteResult::kSameAsDataFile, "it is the data file, which is never replaced"};
  }
  const fs::path path = platform::FilePath(fileName);
  const std::optional<fs::path> target = FollowLinks(path);
  if (!target) return Unwritable(std::make_error_code(std::errc::too_many_symbolic_link_levels));
  std::error_code error;
  const fs::file_status status = fs::status(*target, error);
  if (fs::is_directory(status)) return WriteOutcome{WriteResult::kNotRegularFile, "it is a folder"};
  if (fs::is_socket(status)) return WriteOutcome{WriteResult::kNotRegularFile, "it is a socket"};
  if (fs::exists(status)) {
    if (fs::is_regular_file(status) && !platform::MayWrite(path)) {
      return Unwritable(std::make_error_code(std::errc::permission_denied));
    }
    return {};
  }
  if (error && error != std::errc::no_such_file_or_directory) return Unwritable(error);
  // A new file: its folder must be there.
  const fs::path folder = target->parent_path().empty() ? fs::path(".") : target->parent_path();
  const fs::file_status folderStatus = fs::status(folder, error);
  if (!fs::exists(folderStatus)) {
    return Unwritable(error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
  }
  if (!fs::is_directory(folderStatus)) return Unwritable(std::make_error_code(std::errc::not_a_directory));
  return {};
}

WriteOutcome WriteFileReplacing(const std::string& fileName, const std::vector<std::string>& pieces,
                                const std::string& keepIntact, LineEnds lineEnds) {
  WriteOutcome refusal = RefusalBeforeWriting(fileName, keepIntact);
  if (!refusal.ok()) return refusal;
  const fs::path path = platform::FilePath(fileName);
  const std::optional<platform::FileFacts> existing = platform::FactsOf(path);
  const std::optional<fs::path> target = FollowLinks(path);
  if (!target) return Unwritable(std::make_error_code(std::errc::too_many_symbolic_link_levels));

  if (!existing) {
    const Replacement replacement = ReplaceThroughTemporary(*target, pieces, lineEnds, std::nullopt);
    return replacement.result == ReplacementResult::kDone ? WriteOutcome{} : Unwritable(replacement.error);
  }
  if (!existing->regular || existing->links > 1) return WriteInPlace(path, pieces, lineEnds);
  const Replacement replacement = ReplaceThroughTemporary(*target, pieces, lineEnds, existing);
  switch (replacement.result) {
    case ReplacementResult::kDone:
      return {};
    case ReplacementResult::kFailed:
      return Unwritable(replacement.error);
    case ReplacementResult::kNotPossible:
      break;
  }
  return WriteInPlace(path, pieces, lineEnds);
}

}  // namespace tolvane
