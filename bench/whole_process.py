#!/usr/bin/env python3
"""Whole-process comparisons: tolvane-cli runs against a floor process that makes only the same draws
and writes as many bytes.

Each run of tolvane-cli is paired with runs of the floor (bench/draw_floor.cpp) making exactly the
draws that breeding makes for it (one per gene of each parent and one per chromosome of each parent,
per offspring) from the engine's own generator (genetics/generator.h), which breeding uses, each taken
% 10000 and summed, and writing as many bytes on standard output as the run prints. Both are timed by
their CPU time (user and system, from the kernel's accounting of the finished child), the order within
a pair rotating; each ratio printed is the median of the pairs' ratios. Exits 1 when a ratio misses its
goal. Then the load of a file of 800 gene records against the example's, held to a goal of its own;
last, the statistics of a run of a large genome against the run without them, and against a genome a
quarter its size.

    bench/whole_process.py BUILD_DIR [--pairs N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "garden_pea.txt")


def cpu_seconds(command, stdout=subprocess.DEVNULL):
    """Runs a command to its end; its user and system CPU time in seconds."""
    process = subprocess.Popen(command, stdout=stdout, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    error = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        sys.exit(f"whole_process: {' '.join(command)} failed ({process.returncode}): {error.strip()}")
    return usage.ru_utime + usage.ru_stime


def draws_per_offspring(cli, data_file):
    """Breeding's draws for one offspring, from the listings tolvane-cli prints for the file."""
    listing = json.loads(subprocess.run([cli, data_file, "--json"], check=True, capture_output=True).stdout)
    genes1 = len(listing["parent1Listing"])
    genes2 = len(listing["parent2Listing"])
    chromosomes1 = sum(1 for line in listing["geneListing"] if line.startswith("Chromosome "))
    return genes1 + genes2 + 2 * chromosomes1


def output_bytes(command):
    """How many bytes a run prints on standard output."""
    with tempfile.TemporaryFile() as out:
        subprocess.run(command, check=True, stdout=out)
        return out.tell()


def compare(name, cli_command, floor_command, pairs, goal, floor_name="floor"):
    """Runs tolvane-cli against the floor, the order rotating from pair to pair; the ratio is held to the
    goal."""
    commands = [cli_command, floor_command]
    times = [[] for _ in commands]
    for pair in range(pairs):
        for index in ([0, 1] if pair % 2 == 0 else [1, 0]):
            times[index].append(cpu_seconds(commands[index]))
    ratio = statistics.median(c / f if f > 0 else float("inf") for c, f in zip(times[0], times[1]))
    verdict = "met" if ratio <= goal else "MISSED"
    print(f"  {name:<44} {statistics.median(times[0]) * 1000:6.1f} ms, {floor_name} "
          f"{statistics.median(times[1]) * 1000:5.1f} ms: ratio {ratio:5.2f} (goal at most {goal:.1f}: {verdict})",
          flush=True)
    return ratio <= goal


def machine():
    """The processor and the load, for reading the figures."""
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo", encoding="ascii", errors="replace") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    load = os.getloadavg()[0] if hasattr(os, "getloadavg") else float("nan")
    return f"{os.cpu_count()} x {model}, load average {load:.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder (build/)")
    parser.add_argument("--pairs", type=int, default=11, help="paired runs per comparison (11)")
    parser.add_argument("--floor", default=None, help="the floor program (BUILD/bench/draw_floor)")
    arguments = parser.parse_args()

    cli = os.path.join(arguments.build, "src", "cli", "tolvane-cli")
    floor = arguments.floor or os.path.join(arguments.build, "bench", "draw_floor")
    genome_file = os.path.join(arguments.build, "bench", "genome_file")
    with tempfile.TemporaryDirectory(prefix="tolvane-whole-process-") as folder:
        genome = os.path.join(folder, "genome-42-4.txt")
        with open(genome, "w", encoding="ascii") as out:
            subprocess.run([genome_file, "42", "4"], check=True, stdout=out)
        report = os.path.join(folder, "report.txt")

        runs = [
            ("example, -n 1000000 -s 1", EXAMPLE, 1000000, [], 1.5),
            ("42 genes on 4 chromosomes, -n 100000 -s 1", genome, 100000, [], 1.5),
            ("the same with -o report.txt", genome, 100000, ["-o", report], 1.6),
            ("example, -n 1000000 -s 1 --genotypes --json", EXAMPLE, 1000000, ["--genotypes", "--json"], 2.5),
        ]
        print(f"Whole processes against the floor of their draws and output (CPU time, median of "
              f"{arguments.pairs} paired runs; {machine()}):")
        all_met = True
        for name, data_file, offspring, extra, goal in runs:
            draws = draws_per_offspring(cli, data_file) * offspring
            cli_command = [cli, data_file, "-n", str(offspring), "-s", "1"] + extra
            floor_command = [floor, str(draws), "1", str(output_bytes(cli_command))]
            all_met &= compare(name, cli_command, floor_command, arguments.pairs, goal)

        # Loading: a file of 800 full gene records on 50 chromosomes, loaded and listed, against the
        # example's load and listing.
        large = os.path.join(folder, "genome-800-50.txt")
        with open(large, "w", encoding="ascii") as out:
            subprocess.run([genome_file, "800", "50"], check=True, stdout=out)
        all_met &= compare("800 gene records, loaded and listed", [cli, large], [cli, EXAMPLE], arguments.pairs,
                           2.0, "the example's")

        # The statistics of a run cost a small multiple of the run: a genome of 16,000 genes with its
        # statistics against the same run without them, and against a genome a quarter its size (time
        # linear in the genes gives 4, a rebuild per position 16).
        genes = {}
        for count, chromosomes in ((4000, 250), (16000, 1000)):
            genes[count] = os.path.join(folder, f"genome-{count}-{chromosomes}.txt")
            with open(genes[count], "w", encoding="ascii") as out:
                subprocess.run([genome_file, str(count), str(chromosomes)], check=True, stdout=out)
        print("The statistics of a run against the run (CPU time, median of paired runs):")
        run = [cli, genes[16000], "-n", "200", "-s", "1"]
        for label, options, without, goal in (("--expected", ["--expected"], [], 1.5),
                                              ("--phenotypes", ["--phenotypes"], [], 2.0),
                                              ("--json, both", ["--json", "--expected", "--phenotypes"], ["--json"], 2.0)):
            all_met &= compare(f"16000 genes, -n 200 {label}", run + options, run + without, arguments.pairs, goal,
                               "without")
        quarter = [cli, genes[4000], "-n", "200", "-s", "1", "--phenotypes"]
        all_met &= compare("16000 genes against 4000, --phenotypes", run + ["--phenotypes"], quarter,
                           arguments.pairs, 6.0, "4000 genes")
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
