// draw_floor DRAWS SEED [BYTES]: the floor that a whole tolvane-cli run is measured against
// (bench/whole_process.py). It makes DRAWS draws from the generator breeding uses, seeded with SEED, each
// taken % 10000 as a roll is and summed, and writes BYTES bytes on standard output, as many as the run
// prints, in blocks as large as the command line's; nothing else.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "genetics/generator.h"

namespace {

constexpr std::size_t kBlock = 1 << 20;  // the command line's output block

bool WriteBytes(long long bytes) {
  const std::vector<char> block(kBlock, 'x');
  while (bytes > 0) {
    const std::size_t size =
        bytes < static_cast<long long>(kBlock) ? static_cast<std::size_t>(bytes) : kBlock;
    const ssize_t written = ::write(STDOUT_FILENO, block.data(), size);
    if (written <= 0) return false;
    bytes -= written;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: draw_floor DRAWS SEED [BYTES]\n");
    return 2;
  }
  const long long draws = std::atoll(argv[1]);
  const auto seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  const long long bytes = argc == 4 ? std::atoll(argv[3]) : 0;
  tolvane::Generator& generator = tolvane::Generator::Instance();
  generator.Seed(seed);
  unsigned sum = 0;  // given back as the exit code's source, so that no draw can be left out
  for (long long i = 0; i < draws; ++i) sum += static_cast<unsigned>(generator.Next() % 10000);
  if (!WriteBytes(bytes)) return 1;
  std::fprintf(stderr, "%u\n", sum);
  return 0;
}
