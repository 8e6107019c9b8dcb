#!/usr/bin/env bash
# Checks the committed icon files in src/ui/resources against their source:
# - icons/tolvane-N.png are N x N renders of tolvane.svg as it is now (an edited SVG needs
#   scripts/render-icons run again);
# - tolvane.ico holds the nine images 16, 32 and 48 px at 4, 8 and 24 bits per pixel, and each looks
#   like the PNG of its size.
#
#   icon_files_test.sh RESOURCES_DIR
#
# Exit code 0 when all is well, 1 on a failed check, 77 when rsvg-convert or ImageMagick is missing.
set -uo pipefail

res=${1:?usage: icon_files_test.sh RESOURCES_DIR}
for tool in rsvg-convert compare identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "icon_files_test: $tool is not installed (scripts/install-deps installs it); skipped"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-icons.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

# Pixels that differ between two pictures (colour channels 2 % apart count as equal, for renderer
# versions that round differently).
differing_pixels() {
  compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 || true
}

# The root mean square difference between two pictures, from 0 (equal) to 1.
rms_difference() {
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

for size in 16 32 48 64 128 256; do
  png=$res/icons/tolvane-$size.png
  if [ ! -s "$png" ]; then
    fail "icons/tolvane-$size.png is missing"
    continue
  fi
  actual=$(identify -format '%wx%h' "$png")
  if [ "$actual" != "${size}x${size}" ]; then
    fail "icons/tolvane-$size.png is $actual"
    continue
  fi
  rsvg-convert --width="$size" --height="$size" --format=png "$res/tolvane.svg" --output="$work/$size.png"
  differing=$(differing_pixels "$work/$size.png" "$png")
  if [ "$differing" = "0" ]; then
    pass "icons/tolvane-$size.png is the render of tolvane.svg"
  else
    fail "icons/tolvane-$size.png differs from tolvane.svg in $differing pixels: run scripts/render-icons"
  fi
done

# The ICO directory: 6 bytes of header, then 16 bytes per image (width, height, colour count,
# reserved, planes, bits per pixel, size, offset).
ico=$res/tolvane.ico
if [ ! -s "$ico" ]; then
  fail "tolvane.ico is missing"
else
  read -r _ _ _ _ count_low count_high <<<"$(od -An -tu1 -N6 "$ico")"
  count=$(( count_low | (count_high << 8) ))
  entries=""
  for ((i = 0; i < count; i++)); do
    read -r width height _ _ _ _ bits_low bits_high <<<"$(od -An -tu1 -j$((6 + 16 * i)) -N8 "$ico")"
    entries+="${width}x${height}@$(( bits_low | (bits_high << 8) )) "
  done
  expected="16x16@4 16x16@8 16x16@24 32x32@4 32x32@8 32x32@24 48x48@4 48x48@8 48x48@24 "
  if [ "$entries" = "$expected" ]; then
    pass "tolvane.ico holds $expected"
  else
    fail "tolvane.ico holds $entries; expected $expected"
  fi
  # Every image decodes and shows the icon: the 4-bit ones differ most, by about 0.04.
  for ((i = 0; i < count; i++)); do
    size=$(identify -format '%w' "$ico[$i]" 2>/dev/null)
    if [ -z "$size" ] || [ ! -s "$res/icons/tolvane-$size.png" ]; then
      fail "tolvane.ico image $i does not decode to a size that has a render"
      continue
    fi
    difference=$(rms_difference "$ico[$i]" "$res/icons/tolvane-$size.png")
    if awk -v d="$difference" 'BEGIN { exit !(d != "" && d < 0.08) }'; then
      pass "tolvane.ico image $i looks like icons/tolvane-$size.png (difference $difference)"
    else
      fail "tolvane.ico image $i differs from icons/tolvane-$size.png by ${difference:-?}"
    fi
  done
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all icon checks passed"
