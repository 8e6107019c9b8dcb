// The words of a data file: the tags, each alone on its line (a value tag's value on the next line),
// and the comment marker. The reader reads them, the check knows them and the writer writes them.
#pragma once

#include <array>
#include <string_view>

namespace tolvane {

inline constexpr std::string_view kCommentMarker = "<!--";  // at a line's very start

inline constexpr std::string_view kGenusTag = "<GENUS>";
inline constexpr std::string_view kSpeciesTag = "<SPECIES>";
inline constexpr std::string_view kCommonNameTag = "<COMMON_NAME>";
inline constexpr std::string_view kCountTag = "<CHROMOSOME_COUNT>";
inline constexpr std::string_view kGeneTag = "<GENE>";
inline constexpr std::string_view kTraitTag = "<GENE_TRAIT>";
inline constexpr std::string_view kDominantNameTag = "<DOMINANT_ALLELE>";
inline constexpr std::string_view kDominantSymbolTag = "<DOMINANT_SYMBOL>";
inline constexpr std::string_view kRecessiveNameTag = "<RECESSIVE_ALLELE>";
inline constexpr std::string_view kRecessiveSymbolTag = "<RECESSIVE_SYMBOL>";
inline constexpr std::string_view kChanceTag = "<CROSSOVER_CHANCE>";
inline constexpr std::string_view kGeneEndTag = "</GENE>";
inline constexpr std::string_view kParentTag = "<PARENT>";
inline constexpr std::string_view kChromosomeTag = "<CHROMOSOME>";
inline constexpr std::string_view kStrand1Tag = "<STRAND1>";
inline constexpr std::string_view kStrand2Tag = "<STRAND2>";
inline constexpr std::string_view kChromosomeEndTag = "</CHROMOSOME>";

// The organism's value tags, in the order a file written by the system gives them.
inline constexpr std::array<std::string_view, 4> kHeaderTags = {kGenusTag, kSpeciesTag, kCommonNameTag,
                                                                kCountTag};
// A gene record's value tags, in the order of a record.
inline constexpr std::array<std::string_view, 6> kFieldTags = {
    kTraitTag, kDominantNameTag, kDominantSymbolTag, kRecessiveNameTag, kRecessiveSymbolTag, kChanceTag};
inline constexpr std::array<std::string_view, 2> kStrandTags = {kStrand1Tag, kStrand2Tag};
// Every tag, in the order of a file.
inline constexpr std::array<std::string_view, 17> kAllTags = {
    kGenusTag,   kSpeciesTag,       kCommonNameTag,     kCountTag,         kGeneTag,
    kTraitTag,   kDominantNameTag,  kDominantSymbolTag, kRecessiveNameTag, kRecessiveSymbolTag,
    kChanceTag,  kGeneEndTag,       kParentTag,         kChromosomeTag,    kStrand1Tag,
    kStrand2Tag, kChromosomeEndTag,
};

}  // namespace tolvane
