// A small experiment summary for the output tests: one chromosome, two genes, bred offspring.
#pragma once

#include <string>
#include <vector>

#include "cli/experiment_summary.h"

namespace tolvane::cli::testing {

inline LoadedExperiment SmallLoad() {
  LoadedExperiment loaded;
  loaded.dataFile = "pea.txt";
  loaded.scientificName = "Pisum sativum";
  loaded.commonName = "Garden pea";
  loaded.chromosomeCount = 1;
  loaded.geneListing = {"Chromosome 1", "    Trait Name: Seed shape"};
  loaded.parent1Listing = {"Ss - Heterozygous Dominant - Seed shape = Smooth"};
  loaded.parent2Listing = {"ss - Homozygous Recessive - Seed shape = Wrinkled"};
  return loaded;
}

// The three counts of each gene add up to offspringCount: 0 + 3 + 1 and 4 + 0 + 0 are both 4. The
// same counts stand in resultsListing and in results, so a change to one has to be made in the
// other.
inline BredExperiment SmallBreeding() {
  BredExperiment bred;
  bred.seed = 42;
  bred.offspringCount = 4;
  bred.resultsListing = {"Gene: Seed shape",
                         "     0 homozygous dominant (Smooth SS)",
                         "     3 heterozygous dominant (Smooth Ss)",
                         "     1 homozygous recessive (Wrinkled ss)",
                         "Gene: Seed color",
                         "     4 homozygous dominant (Yellow YY)",
                         "     0 heterozygous dominant (Yellow Yy)",
                         "     0 homozygous recessive (Green yy)",
                         "  ",
                         "  ",
                         "A total of 1 offspring had at least one crossover gene."};
  bred.results = {{"Seed shape", "Smooth", "Wrinkled", "S", "s", 0, 3, 1},
                  {"Seed color", "Yellow", "Green", "Y", "y", 4, 0, 0}};
  bred.crossoverTotal = 1;
  return bred;
}

// Fits the counts of SmallBreeding: Seed shape has 0, 3, 1 observed against 0, 2, 2 expected, so
// chi-square is 1/2 + 1/2 = 1.0, and two possible classes leave one degree of freedom. Seed color
// expects all four in one class and keeps a default result.
inline Expectation SmallExpectation() {
  Expectation expectation;
  ChiSquareResult tested;
  tested.tested = true;
  tested.chiSquare = 1.0;
  tested.degreesOfFreedom = 1;
  tested.pValue = 0.31731050786291415;
  expectation.positions = {{{0.0, 2.0, 2.0}, tested}, {{4.0, 0.0, 0.0}, ChiSquareResult{}}};
  expectation.crossoverTotal = 0.5;
  return expectation;
}

// Tallies with SmallBreeding: three Ss and one ss, four YY, and one crossover flag set.
inline std::vector<Offspring> SmallOffspring() {
  return {{false, "Ss YY"}, {true, "Ss YY"}, {false, "ss YY"}, {false, "Ss YY"}};
}

}  // namespace tolvane::cli::testing
