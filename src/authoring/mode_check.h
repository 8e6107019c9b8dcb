// The check of a data file's mode tags (data/data_tags.h): where each stands, what its value says, and
// whether it fits the genes and parents the file loads as: a misspelt choice, a sex other than the two,
// a male without a Y strand, a lethal genotype of symbols its gene lacks, a mask of a trait no other gene
// has. Part of the data file check (authoring/data_file_check.h), which reports these with its own.
#pragma once

#include <string_view>
#include <vector>

#include "authoring/data_file_check.h"

namespace tolvane {

// The findings on the mode tags of `bytes`, in line order; none for a file without mode tags.
std::vector<Finding> CheckModeTags(std::string_view bytes);

}  // namespace tolvane
