#!/usr/bin/env bash
# Each engine layer compiles against an include folder that holds only its own headers and the layers'
# below: a header of a higher layer is not found there, so an upward include does not build.
#   upward_include_test.sh CXX LAYERS_DIR layer...    (the layers from the bottom up)
set -u
cxx=$1 layers_dir=$2
shift 2
layers=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A header every layer has, for the include to name.
declare -A header=([platform]=platform/platform.h [base]=base/outcome.h [data]=data/data_lines.h
                   [genetics]=genetics/records.h [results]=results/tally.h
                   [authoring]=authoring/data_file_check.h [experiment]=experiment/simulation.h)
compiles() {  # compiles LAYER HEADER: does a file of LAYER that includes HEADER build?
  printf '#include "%s"\n' "$2" >"$scratch/probe.cpp"
  "$cxx" -std=c++20 -fsyntax-only -I "$layers_dir/$1" "$scratch/probe.cpp" 2>/dev/null
}
failures=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  for ((j = 0; j < ${#layers[@]}; j++)); do
    from=${layers[i]} to=${layers[j]}
    if compiles "$from" "${header[$to]}"; then built=yes; else built=no; fi
    if ((j <= i)); then want=yes; else want=no; fi
    if [ "$built" != "$want" ]; then
      echo "FAIL: $from including ${header[$to]} built: $built, expected: $want"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] && echo "every layer sees the layers below it and none above"
exit $((failures > 0))
