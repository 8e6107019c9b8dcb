#!/usr/bin/env python3
"""Whole-process comparisons: tolvane-cli runs against a floor process that makes only the same draws.

Each run of tolvane-cli is paired with a run of the floor (bench/draw_floor.cpp) making exactly the
draws that breeding makes for it: one per gene of each parent and one per chromosome of each parent,
per offspring. Both are timed by their CPU time (user and system, from the kernel's accounting of
the finished child), the order within a pair alternating; the ratio printed is the median of the
pairs' ratios.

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


def compare(name, cli_command, floor_command, pairs, goal):
    ratios = []
    cli_times = []
    floor_times = []
    for pair in range(pairs):
        if pair % 2 == 0:
            cli_time = cpu_seconds(cli_command)
            floor_time = cpu_seconds(floor_command)
        else:
            floor_time = cpu_seconds(floor_command)
            cli_time = cpu_seconds(cli_command)
        cli_times.append(cli_time)
        floor_times.append(floor_time)
        ratios.append(cli_time / floor_time if floor_time > 0 else float("inf"))
    ratio = statistics.median(ratios)
    verdict = "met" if ratio <= goal else "MISSED"
    print(f"  {name:<44} {statistics.median(cli_times) * 1000:7.1f} ms against "
          f"{statistics.median(floor_times) * 1000:6.1f} ms: ratio {ratio:5.2f} "
          f"(goal at most {goal:.1f}: {verdict})", flush=True)
    return ratio <= goal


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
            ("example, -n 1000000 -s 1", EXAMPLE, 1000000, [], 2.0),
            ("42 genes on 4 chromosomes, -n 100000 -s 1", genome, 100000, [], 2.0),
            ("the same with -o report.txt", genome, 100000, ["-o", report], 2.2),
            ("example, -n 1000000 -s 1 --genotypes --json", EXAMPLE, 1000000, ["--genotypes", "--json"], 4.0),
        ]
        print(f"Whole processes against the draw floor (CPU time, median of {arguments.pairs} paired runs):")
        all_met = True
        for name, data_file, offspring, extra, goal in runs:
            draws = draws_per_offspring(cli, data_file) * offspring
            cli_command = [cli, data_file, "-n", str(offspring), "-s", "1"] + extra
            floor_command = [floor, str(draws), "1"]
            all_met &= compare(name, cli_command, floor_command, arguments.pairs, goal)
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
