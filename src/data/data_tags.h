// The words of a data file: the tags, each alone on its line (a value tag's value on the next line),
// and the comment marker. The reader reads them, the check knows them and the writer writes them.
#pragma once

#include <algorithm>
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

// The tags of the modes of inheritance beyond complete dominance. None of them is one of the tags
// above, and each is a value tag, so a reader that knows only those passes over them and their values
// and reads the file as one of completely dominant autosomal genes.
inline constexpr std::string_view kXChromosomeTag = "<X_CHROMOSOME>";  // header: the X's number, from 1
inline constexpr std::string_view kSexTag = "<SEX>";                   // parent section: Female or Male
inline constexpr std::string_view kHeterozygoteTag = "<HETEROZYGOTE_PHENOTYPE>";  // gene record
inline constexpr std::string_view kLethalTag = "<LETHAL_GENOTYPE>";               // gene record: "YY"
inline constexpr std::string_view kMasksTraitTag = "<MASKS_TRAIT>";               // gene record
inline constexpr std::string_view kMasksWhenTag = "<MASKS_WHEN>";       // gene record: Dominant or Recessive
inline constexpr std::string_view kMaskedAsTag = "<MASKED_PHENOTYPE>";  // gene record

// A gene record's mode tags, in the order of a record (after kFieldTags).
inline constexpr std::array<std::string_view, 5> kModeFieldTags = {
    kHeterozygoteTag, kLethalTag, kMasksTraitTag, kMasksWhenTag, kMaskedAsTag};
// Every mode tag.
inline constexpr std::array<std::string_view, 7> kModeTags = {
    kXChromosomeTag, kSexTag, kHeterozygoteTag, kLethalTag, kMasksTraitTag, kMasksWhenTag, kMaskedAsTag};

// Every tag begins with '<', so that a line that does not is no tag, whatever else it holds.
inline constexpr bool kEveryTagBeginsWithLessThan =
    std::all_of(kAllTags.begin(), kAllTags.end(),
                [](std::string_view tag) { return tag.starts_with('<'); }) &&
    std::all_of(kModeTags.begin(), kModeTags.end(),
                [](std::string_view tag) { return tag.starts_with('<'); });
static_assert(kEveryTagBeginsWithLessThan);

// The values of the mode tags that name a choice.
inline constexpr std::string_view kFemaleValue = "Female";
inline constexpr std::string_view kMaleValue = "Male";
inline constexpr std::string_view kMasksWhenDominantValue = "Dominant";
inline constexpr std::string_view kMasksWhenRecessiveValue = "Recessive";
// A Y strand's allele character: the Y carries none of the X's genes, so a male's X pair has this
// character at every allele position of its strand 2 ("- -" for an X of two genes).
inline constexpr char kYStrandAllele = '-';

}  // namespace tolvane
