// Writing the report file so that a failure never leaves a half-written file or destroys an earlier
// one, and so that nothing but a plain file is ever replaced.
#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace tolvane {

// How the pieces' line ends reach the file: as they are (the bytes exactly), or as this system's text
// files hold them (each LF as CR LF on Windows, as they are elsewhere), as the C runtime's text mode writes.
enum class LineEnds { kAsGiven, kSystemText };

// How a write of a file went.
enum class WriteResult {
  kWritten,         // the whole text was written, flushed and in place
  kSameAsDataFile,  // the name leads to the file `keepIntact` names (the loaded data file): refused
  kNotRegularFile,  // a folder, a socket or a FIFO that no process reads: refused
  kUnwritable,      // it could not be written (see the reason); an earlier file of that name is kept
};

struct WriteOutcome {
  WriteResult result = WriteResult::kWritten;
  std::string reason;  // why it was not written, as a phrase ("the disk is full"); empty when written

  bool ok() const { return result == WriteResult::kWritten; }
  explicit operator bool() const { return ok(); }
};

// Writes the pieces, each with exactly its length and its line ends as `lineEnds` says, to the file of
// that name (a relative name is taken in the current directory), and says how it went.
// - A new file, or an existing regular file with one name: the text goes to a temporary file
//   (".NAME.tolvane-tmp-XXXXXX") beside it, which then replaces it atomically. The new file keeps the
//   old one's owner and group (where the process may set them) and its permission bits, set-id bits
//   removed; a new one gets 0666 less the umask. When no temporary file can be made or put in its place
//   (a folder the process may not write, a sticky folder owned by another user), the existing file is
//   written in place.
// - A symbolic link is followed: its target is replaced, beside the target, and the link stays a link.
//   A chain of links that never ends (a loop) is refused.
// - A regular file with more than one name (hard links) is written in place, so that every name sees
//   the new text; this case is not atomic.
// - Any other existing file (a device, a FIFO) is written into as it is, never replaced; a FIFO
//   without a reader, a socket and a folder are refused at once.
// - An existing file the permissions do not let the process write, and the file `keepIntact` names
//   (the loaded data file, by identity whatever the spelling), are refused and left as they were.
// On failure no temporary file is left, also when the process is interrupted meanwhile (see
// platform::InstallInterruptCleanup).
WriteOutcome WriteFileReplacing(const std::string& fileName, const std::vector<std::string>& pieces,
                                const std::string& keepIntact = {}, LineEnds lineEnds = LineEnds::kAsGiven);

// The refusal WriteFileReplacing would make before writing anything: the file `keepIntact` names, a
// folder, a socket, a chain of links that never ends, a folder of the name that does not exist, an
// existing file the permissions do not let the process write. kWritten when there is none (the write
// may still fail as it goes: a full disk, a FIFO without a reader). A front end that writes several
// files asks this of each before it writes the first.
WriteOutcome RefusalBeforeWriting(const std::string& fileName, const std::string& keepIntact = {});

// Why a file could not be written, as a phrase: "the disk is full", "permission denied", ...
std::string WriteFailureReason(std::error_code error);

// The reason of a failed write as a sentence of its own ("The disk is full."), the line a window shows
// below its own failure text.
std::string WriteFailureSentence(const WriteOutcome& outcome);

// True when both names lead to one file: the same existing file, or, for a name not written yet, the
// same place, links followed in every part of the name (a name not yet written through its folder).
bool NamesLeadToOneFile(const std::string& first, const std::string& second);

// True when a directory entry of that name exists, even one that cannot be read or a link that leads
// nowhere: writing the file would replace or write into it, so a front end asks first.
bool FileNameTaken(const std::string& fileName);

// True when both names lead to one existing file: the report writer never writes over `keepIntact`.
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace tolvane
