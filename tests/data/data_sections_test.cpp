// The reads of records and sections found in one pass, against a model that walks every read on its
// own from its opening line, as the reader once did: both must find the same values, end and inner
// opening line for every read, however the sections nest.
#include "data/data_sections.h"

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

constexpr std::array<std::string_view, 2> kValueTags = {"<V1>", "<V2>"};
constexpr std::string_view kOpen = "<OPEN>";
constexpr std::string_view kEnd = "</OPEN>";

// One read walked alone: values as "tag:tagLine:valueLine:text".
struct ModelRead {
  std::vector<std::string> values;
  bool complete = false;
  int endLine = -1;
  int innerOpenLine = -1;
  int valueMissingLine = -1;
};

ModelRead WalkAlone(const std::vector<std::string>& lines, int open) {
  ModelRead read;
  for (int j = open + 1; j < static_cast<int>(lines.size()); ++j) {
    const std::string& text = lines[static_cast<std::size_t>(j)];
    if (text == kEnd) {
      read.complete = true;
      read.endLine = j;
      return read;
    }
    std::size_t tag = 0;
    while (tag < kValueTags.size() && kValueTags[tag] != text) ++tag;
    if (tag == kValueTags.size()) {
      if (text == kOpen && read.innerOpenLine < 0) read.innerOpenLine = j;
      continue;
    }
    if (j + 1 >= static_cast<int>(lines.size())) {
      read.valueMissingLine = j;
      return read;
    }
    read.values.push_back(std::to_string(tag) + ":" + std::to_string(j) + ":" + std::to_string(j + 1) + ":" +
                          lines[static_cast<std::size_t>(j + 1)]);
    ++j;
  }
  return read;
}

std::string Shown(const SectionValue& value) {
  return std::to_string(value.tag) + ":" + std::to_string(value.tagLine) + ":" +
         std::to_string(value.valueLine) + ":" + std::string(value.text);
}

DataSections Sections(const std::vector<std::string>& lines) {
  DataSections sections(kOpen, kEnd, kValueTags);
  for (std::size_t i = 0; i < lines.size(); ++i) sections.Take(static_cast<int>(i), lines[i]);
  sections.Finish();
  return sections;
}

void ExpectLikeTheModel(const std::vector<std::string>& lines) {
  const DataSections sections = Sections(lines);
  std::size_t k = 0;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)] != kOpen) continue;
    ASSERT_LT(k, sections.size());
    const ModelRead model = WalkAlone(lines, i);
    EXPECT_EQ(sections.Read(k).openLine, i);
    std::vector<std::string> values;
    for (const SectionValue& value : sections.Values(k)) values.push_back(Shown(value));
    EXPECT_EQ(values, model.values) << "read at line " << i;
    EXPECT_EQ(sections.Complete(k), model.complete) << "read at line " << i;
    EXPECT_EQ(sections.ChainOf(k).complete ? sections.ChainOf(k).endLine : -1, model.endLine);
    EXPECT_EQ(sections.Read(k).innerOpenLine, model.innerOpenLine) << "read at line " << i;
    EXPECT_EQ(sections.ChainOf(k).valueMissingLine, model.valueMissingLine) << "read at line " << i;
    for (std::size_t tag = 0; tag < kValueTags.size(); ++tag) {
      std::string last;
      for (const std::string& value : model.values)
        if (value[0] == static_cast<char>('0' + tag)) last = value;
      const SectionValue* found = sections.LastValue(k, tag);
      EXPECT_EQ(found == nullptr ? std::string() : Shown(*found), last) << "read at line " << i;
    }
    ++k;
  }
  EXPECT_EQ(k, sections.size());
}

TEST(DataSectionsTest, ReadsThatNestOrTakeTagsAsValuesAreTheReadsOfEachOpeningLineAlone) {
  const std::vector<std::vector<std::string>> cases = {
      {"<OPEN>", "<V1>", "a", "</OPEN>"},
      {"<OPEN>", "<V1>", "a", "<OPEN>", "<V2>", "b", "</OPEN>"},  // not closed: runs on
      {"<OPEN>", "<V1>", "<OPEN>", "<V2>", "b", "</OPEN>"},       // an opening line as a value
      {"<OPEN>", "<V1>", "</OPEN>", "<V1>", "c", "</OPEN>"},      // an end tag as a value
      {"<OPEN>", "<V1>", "a", "<OPEN>", "<V1>"},                  // a value tag on the last line
      {"<V1>", "x", "</OPEN>", "<OPEN>", "<OPEN>", "<OPEN>", "</OPEN>", "<OPEN>"},
  };
  for (const auto& lines : cases) ExpectLikeTheModel(lines);
}

// Up to 39 lines, each a tag of the sections or a line like one: "<W>" is no tag of the sections, though
// it looks like one; "a" and "b" look like none.
std::vector<std::string> RandomLines(std::mt19937& random) {
  const std::array<std::string, 7> alphabet = {"<OPEN>", "</OPEN>", "<V1>", "<V2>", "<W>", "a", "b"};
  std::vector<std::string> lines(random() % 40);
  for (std::string& line : lines) line = alphabet[random() % alphabet.size()];
  return lines;
}

TEST(DataSectionsTest, RandomLinesReadAsTheModelReadsThem) {
  std::mt19937 random(20261225);
  for (int round = 0; round < 400; ++round) {
    const std::vector<std::string> lines = RandomLines(random);
    ExpectLikeTheModel(lines);
    if (::testing::Test::HasFailure()) return;
  }
}

// Values read but not kept still take their lines: the reads end and keep the other tag's values as
// reads that keep every value do.
TEST(DataSectionsTest, ValuesNotKeptStillTakeTheirLines) {
  std::mt19937 random(20261226);
  for (int round = 0; round < 400; ++round) {
    const std::vector<std::string> lines = RandomLines(random);
    const DataSections all = Sections(lines);
    DataSections kept(kOpen, kEnd, kValueTags, 1);
    for (std::size_t i = 0; i < lines.size(); ++i) kept.Take(static_cast<int>(i), lines[i]);
    kept.Finish();
    ASSERT_EQ(kept.size(), all.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
      EXPECT_EQ(kept.Complete(k), all.Complete(k));
      EXPECT_EQ(kept.ChainOf(k).endLine, all.ChainOf(k).endLine);
      EXPECT_EQ(kept.LastValue(k, 0), nullptr);
      const SectionValue* last = all.LastValue(k, 1);
      const SectionValue* keptLast = kept.LastValue(k, 1);
      ASSERT_EQ(keptLast == nullptr, last == nullptr);
      if (last != nullptr) {
        EXPECT_EQ(Shown(*keptLast), Shown(*last));
      }
      for (const SectionValue& value : kept.Values(k)) {
        EXPECT_EQ(value.tag, 1U);
      }
    }
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace tolvane
