// The run's compact list of offspring against a plain list of records: the same offspring after every
// change, whether its texts are all of one length (no ends kept) or of several.
#include "genetics/offspring_list.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

void ExpectSame(const OffspringList& list, const std::vector<Offspring>& records, const std::string& step) {
  ASSERT_EQ(list.size(), records.size()) << step;
  EXPECT_EQ(list.empty(), records.empty()) << step;
  std::size_t n = 0;
  for (const OffspringView child : list) {
    EXPECT_EQ(child.genotype, records[n].genotype) << step << ", offspring " << n;
    EXPECT_EQ(child.crossover, records[n].crossover) << step << ", offspring " << n;
    ++n;
  }
  EXPECT_EQ(n, records.size()) << step;
  std::size_t crossovers = 0;
  std::size_t length = records.empty() ? 0 : records[0].genotype.size();
  for (const Offspring& record : records) {
    crossovers += record.crossover ? 1 : 0;
    if (record.genotype.size() != length) length = OffspringList::kMixedLengths;
  }
  EXPECT_EQ(list.CrossoverCount(), crossovers) << step;
  // Texts of several lengths are never taken for texts of one.
  if (!records.empty() && list.TextLength() != OffspringList::kMixedLengths) {
    EXPECT_EQ(list.TextLength(), length) << step;
  }
}

// Each step either appends an offspring (through push_back, or written in place through Room and
// Commit), or appends `batch` (0 or more) offspring of its genotype written in place at once (AppendFixed,
// the crossover flag of every other one set), or, for a step of "-", takes the last one off.
struct Step {
  std::string genotype;
  bool crossover = false;
  bool inPlace = false;
  int batch = -1;  // not a batch
};

void AppendBatch(const Step& step, OffspringList& list, std::vector<Offspring>& records) {
  const std::size_t length = step.genotype.size();
  const auto count = static_cast<std::size_t>(step.batch);
  const OffspringList::FixedRoom room = list.AppendFixed(count, length, 2);
  for (std::size_t i = 0; i < count; ++i) {
    char* const text = room.texts + i * length;
    std::memcpy(text, step.genotype.data(), length);
    std::memcpy(text + length, "xx", 2);  // written past the text, as breeding does
    const bool crossover = (i % 2 == 1) != step.crossover;
    room.crossovers[i] = crossover ? 1 : 0;
    records.push_back({crossover, step.genotype});
  }
}

TEST(OffspringList, HoldsWhatARecordListHoldsAfterEveryChange) {
  const std::vector<std::vector<Step>> cases = {
      {{"Ss Yy"}, {"ss YY", true}, {"SS yy"}},                        // one length throughout
      {{"Ss Yy"}, {"Ss", true}, {""}, {"SS yy Pp", false, true}},     // lengths change
      {{"Aa"}, {"Bb CC", false, true}, {"-"}, {"Cc"}, {"-"}, {"-"}},  // back to one length, then none
      {{""}, {""}, {"Aa", true}, {"-"}, {"Aa"}},                      // empty texts
      {{"Ss", false, true}, {"Ss", true, true}, {"-"}, {"Tt", false, true}},
      {{std::string("Ee\0Ff", 5)}, {"Gg"}, {"Hh Ii"}, {"-"}, {"Jj", true}},
      {{"Aa Bb", false, false, 3}, {"Cc Dd"}, {"Ee Ff", true, false, 2}, {"-"}},  // in batches of one length
      {{"Aa", false, false, 2}, {"Bb Cc", true, false, 3}, {"Dd"}, {"-"}, {"Ee", false, false, 1}},
      {{"Aa Bb"}, {"Cc", false, true}, {"Dd Ee", false, false, 4}, {"-"}, {"-"}},  // after ends are kept
      {{"Aa", false, false, 0}, {"", false, false, 2}, {"Bb", false, false, 0}, {"Cc"}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    OffspringList list;
    std::vector<Offspring> records;
    for (std::size_t s = 0; s < cases[c].size(); ++s) {
      const Step& step = cases[c][s];
      if (step.batch >= 0) {
        AppendBatch(step, list, records);
      } else if (step.genotype == "-") {
        list.pop_back();
        records.pop_back();
      } else if (step.inPlace) {
        char* room = list.Room(step.genotype.size() + 2);
        std::memcpy(room, step.genotype.data(), step.genotype.size());
        std::memcpy(room + step.genotype.size(), "xx", 2);  // written past the text, as breeding does
        list.Commit(step.genotype.size(), step.crossover);
        records.push_back({step.crossover, step.genotype});
      } else {
        list.push_back(Offspring{step.crossover, step.genotype});
        records.push_back({step.crossover, step.genotype});
      }
      const std::string where = "case " + std::to_string(c) + ", step " + std::to_string(s);
      ExpectSame(list, records, where);
      ExpectSame(OffspringList(list), records, where + ", copied");
      ExpectSame(OffspringList(records), records, where + ", made from the records");
    }
  }
}

TEST(OffspringList, GrowsPastItsRoomAndTakesItsOwnOffspringAgain) {
  OffspringList list;
  std::vector<Offspring> records;
  list.reserve(2, 4);
  for (int i = 0; i < 300; ++i) {
    const std::string genotype(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26));
    list.push_back(Offspring{i % 3 == 0, genotype});
    records.push_back({i % 3 == 0, genotype});
    list.push_back(list[static_cast<std::size_t>(i) / 2]);  // a view into the list itself
    records.push_back(records[static_cast<std::size_t>(i) / 2]);
  }
  ExpectSame(list, records, "grown");
  list.clear();
  records.clear();
  ExpectSame(list, records, "cleared");
  list.push_back(Offspring{true, "Aa Bb"});
  records.push_back({true, "Aa Bb"});
  ExpectSame(list, records, "after the clear");
}

}  // namespace
}  // namespace tolvane
