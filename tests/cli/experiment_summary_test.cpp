/*
 * Checks how ShownText turns the engine's bytes into UTF-8 for display, with one table row per
 * kind of input. Valid UTF-8 passes unchanged, other bytes are converted from Latin-1, and the
 * text ends at the first NUL.
 */
#include "cli/experiment_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::cli {
namespace {

struct ShownCase {
  const char* name;
  std::string engineText;
  std::string shown;
};

class ShownTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, ValidUtf8IsKeptAndAnyOtherTextIsReadAsLatin1) {
  EXPECT_EQ(ShownText(GetParam().engineText), GetParam().shown);
}

// In Mixed, the bytes C3 BC FC become C3 83, C2 BC and C3 BC, one character per byte. EndsAtNul
// passes its length of 10 because a plain literal would already stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextTest,
    ::testing::Values(ShownCase{"Ascii", "Garden pea", "Garden pea"},
                      ShownCase{"Utf8", "Erbse gr\xC3\xBCn", "Erbse gr\xC3\xBCn"},
                      ShownCase{"Latin1", "Erbse gr\xFCn", "Erbse gr\xC3\xBCn"},
                      // One stray byte makes the whole text Latin-1, its UTF-8 pairs included.
                      ShownCase{"Mixed", "\xC3\xBC\xFC", "\xC3\x83\xC2\xBC\xC3\xBC"},
                      ShownCase{"EndsAtNul", std::string("Seed\0shape", 10), "Seed"},
                      ShownCase{"NulSymbol", std::string(1, '\0'), ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvane::cli
