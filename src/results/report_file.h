// Writing a text file so that a failure never leaves a half-written file or destroys an earlier one.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

// Writes the pieces, each with exactly its length, to a temporary file in the target's folder and
// renames it over `fileName` once complete. True only when open, every write, the close and the rename
// succeeded; on failure an earlier file of that name is untouched and no temporary file is left.
bool WriteFileReplacing(const std::string& fileName, const std::vector<std::string>& pieces);

}  // namespace tolvane
