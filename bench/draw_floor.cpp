// draw_floor DRAWS SEED [--c-library]: makes DRAWS draws and nothing else, the floor that a whole
// tolvane-cli run is measured against (bench/whole_process.py). The draws come from the generator
// breeding uses; with --c-library from the C library's rand(), which breeding used before.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "genetics/generator.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--c-library") != 0)) {
    std::fprintf(stderr, "usage: draw_floor DRAWS SEED [--c-library]\n");
    return 2;
  }
  const long long draws = std::atoll(argv[1]);
  const auto seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  unsigned sum = 0;  // printed, so that no draw can be left out
  if (argc == 4) {
    std::srand(seed);
    for (long long i = 0; i < draws; ++i) sum += static_cast<unsigned>(std::rand());
  } else {
    tolvane::Generator& generator = tolvane::Generator::Instance();
    generator.Seed(seed);
    for (long long i = 0; i < draws; ++i) sum += static_cast<unsigned>(generator.Next());
  }
  std::printf("%u\n", sum);
  return 0;
}
