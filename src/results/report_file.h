// Writing a text file so that a failure never leaves a half-written file or destroys an earlier one.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

// Writes the pieces, each with exactly its length, to a temporary file of a unique name in the target's
// folder and renames it over `fileName` once complete. True only when open, every write, the close and
// the rename succeeded; on failure an earlier file of that name is untouched and no temporary file is
// left. A relative name is taken relative to the current directory. The new file gets the permissions
// of the file it replaces, or the usual ones for a new file (0666 less the umask).
bool WriteFileReplacing(const std::string& fileName, const std::vector<std::string>& pieces);

}  // namespace tolvane
