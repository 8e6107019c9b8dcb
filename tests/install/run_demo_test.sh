#!/usr/bin/env bash
# make run without a display, through the script it runs: the command line over the example, naming
# where tolvane-cli is and how to put it on the PATH, with the phenotype statistics and their verdicts.
#
#   run_demo_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1 build=$2
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$source_dir/scripts/run-window-or-demo" "$build" 2>&1)
status=$?
failures=0
expect() { grep -qF -- "$1" <<<"$out" || { echo "FAIL: the demo does not say: $1"; failures=$((failures + 1)); }; }
[ $status -eq 0 ] || { echo "FAIL: exit code $status"; failures=$((failures + 1)); }
expect "No display found"
expect "$build/src/cli/tolvane-cli"
expect "export PATH=\""
expect "Genus-Species: Pisum sativum"
expect "Phenotypes"
expect "Joint phenotypes: Seed shape, Seed color, Flower color"
expect "with the expected counts (p = "
[ $failures -eq 0 ] && echo "ok: make run's demo without a display"
[ $failures -eq 0 ]
