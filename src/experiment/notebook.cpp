/*
 * Turns the notebook into tagged text and back, and offspring labels into their numbers and back.
 * NotebookText and ReadNotebook share the tags below, so what one writes the other reads field by
 * field. An unreadable number does not stop the reading: an offspring or phenotype count becomes
 * -1 and a seed keeps its 0.
 */
#include "experiment/notebook.h"

#include <charconv>

#include "authoring/tagged_text.h"
#include "data/leading_number.h"

namespace tolvane {

namespace {

constexpr std::string_view kNotebook = "<NOTEBOOK>";
constexpr std::string_view kCross = "<CROSS>";
constexpr std::string_view kParent1 = "<CROSS_PARENT1>";
constexpr std::string_view kParent2 = "<CROSS_PARENT2>";
constexpr std::string_view kOffspring = "<CROSS_OFFSPRING>";
constexpr std::string_view kSeed = "<CROSS_SEED>";
constexpr std::string_view kCount = "<CROSS_COUNT>";
constexpr std::string_view kCrossEnd = "</CROSS>";

// The first list holds the tags written with a value, the second those that stand alone; a new tag
// belongs in the list that matches how NotebookText writes it.
TagKinds NotebookKinds() {
  return KindsOf({kParent1, kParent2, kOffspring, kSeed, kCount}, {kNotebook, kCross, kCrossEnd});
}

// The number must fill the whole text: "12a", " 12" and "-3" fail. `value` may be changed even
// then, so it counts only after true.
bool ReadWhole(std::string_view text, unsigned long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

PhenotypeCount CountOf(std::string_view value) {
  const std::size_t space = value.find(' ');
  unsigned long long count = 0;
  // Only the first space divides, so "56 Smooth, Green" gives 56 and "Smooth, Green". Without a
  // readable number the whole text is kept as the phenotype.
  if (space == std::string_view::npos || !ReadWhole(value.substr(0, space), count))
    return {std::string(value), -1};
  return {std::string(value.substr(space + 1)), static_cast<int>(count)};
}

// The fields may come in any order; a repeated parent replaces the earlier one, while each count
// line adds an entry.
void Take(NotebookCross& cross, const TaggedEntry& entry) {
  unsigned long long number = 0;
  if (entry.tag == kParent1) cross.parent1 = entry.value;
  if (entry.tag == kParent2) cross.parent2 = entry.value;
  if (entry.tag == kOffspring)
    cross.offspring = ReadWhole(entry.value, number) ? static_cast<int>(number) : -1;
  if (entry.tag == kSeed && ReadWhole(entry.value, number)) cross.seed = static_cast<unsigned>(number);
  if (entry.tag == kCount) cross.counts.push_back(CountOf(entry.value));
}

}  // namespace

std::string NotebookText(const std::vector<NotebookCross>& notebook) {
  std::string out;
  AppendTag(out, kNotebook);
  for (const NotebookCross& cross : notebook) {
    AppendTag(out, kCross);
    AppendValue(out, kParent1, cross.parent1);
    AppendValue(out, kParent2, cross.parent2);
    AppendValue(out, kOffspring, std::to_string(cross.offspring));
    AppendValue(out, kSeed, std::to_string(cross.seed));
    for (const PhenotypeCount& count : cross.counts)
      AppendValue(out, kCount, std::to_string(count.count) + " " + count.phenotype);
    AppendTag(out, kCrossEnd);
  }
  return out;
}

std::vector<NotebookCross> ReadNotebook(std::string_view text) {
  std::vector<NotebookCross> notebook;
  bool open = false;
  for (const TaggedEntry& entry : ReadTagged(text, NotebookKinds())) {
    if (entry.tag == kCross) {
      // The cross is kept from its opening tag on, even if its end tag never comes; a new opening
      // tag simply starts the next one.
      notebook.emplace_back();
      open = true;
    } else if (entry.tag == kCrossEnd) {
      open = false;
    } else if (open) {
      Take(notebook.back(), entry);
    }
  }
  return notebook;
}

std::string OffspringLabel(std::size_t cross, std::size_t number) {
  return "cross " + std::to_string(cross) + " offspring " + std::to_string(number);
}

bool ParseOffspringLabel(std::string_view label, std::size_t& cross, std::size_t& number) {
  constexpr std::string_view kHead = "cross ";
  constexpr std::string_view kMiddle = " offspring ";
  if (label.substr(0, kHead.size()) != kHead) return false;
  label.remove_prefix(kHead.size());
  const std::size_t middle = label.find(kMiddle);
  if (middle == std::string_view::npos) return false;
  unsigned long long c = 0;
  unsigned long long n = 0;
  if (!ReadWhole(label.substr(0, middle), c) || !ReadWhole(label.substr(middle + kMiddle.size()), n))
    return false;
  // Both numbers run from 1. The results are set only after this last test, so a refused label
  // leaves the caller's values as they were.
  if (c == 0 || n == 0) return false;
  cross = static_cast<std::size_t>(c);
  number = static_cast<std::size_t>(n);
  return true;
}

}  // namespace tolvane
