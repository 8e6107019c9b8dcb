#!/usr/bin/env bash
# Installs a complete build tree into a temporary prefix and checks what lands there: the executables,
# the .desktop file, the AppStream metainfo, the hicolor icons and the example data files; then runs
# desktop-file-validate and appstreamcli on the installed files.
#
#   install_test.sh --build DIR --cmake CMAKE --bindir bin --datadir share --id ID
#                   --executables "tolvane,tolvane-cli" --icon-sizes "16;32;48"
#
# --executables names the executables the build defines; one the build does not define yet is not
# looked for. Exit code 0 when all is well, 1 on a failed check, 77 when a validator is missing.
set -uo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build="" cmake=cmake bindir=bin datadir=share id="" executables="" icon_sizes=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2 ;;
    --cmake) cmake=$2 ;;
    --bindir) bindir=$2 ;;
    --datadir) datadir=$2 ;;
    --id) id=$2 ;;
    --executables) executables=$2 ;;
    --icon-sizes) icon_sizes=$2 ;;
    *) echo "install_test: unknown argument $1" >&2; exit 1 ;;
  esac
  shift 2
done
if [ -z "$build" ] || [ -z "$id" ]; then
  echo "install_test: --build and --id are needed" >&2
  exit 1
fi
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "install_test: $tool is not installed (scripts/install-deps installs it); skipped"
    exit 77
  fi
done

prefix=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log"; rm -f "$prefix.log"
  echo "FAIL: cmake --install $build --prefix $prefix"
  exit 1
fi
rm -f "$prefix.log"

# A file that must be there and not be empty.
expect_file() {
  if [ -s "$prefix/$1" ]; then pass "$1"; else fail "$1 is missing or empty"; fi
}

# The width and height a PNG's header gives, as "WxH".
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')
  read -r w3 w2 w1 w0 h3 h2 h1 h0 <<<"$bytes"
  echo "$(( (w3 << 24) | (w2 << 16) | (w1 << 8) | w0 ))x$(( (h3 << 24) | (h2 << 16) | (h1 << 8) | h0 ))"
}

# The executables.
IFS=',' read -r -a wanted <<<"$executables"
if [ ${#wanted[@]} -eq 0 ]; then
  echo "note: the build defines no executable yet; none looked for"
fi
for exe in "${wanted[@]}"; do
  if [ -x "$prefix/$bindir/$exe" ] && [ -f "$prefix/$bindir/$exe" ]; then
    pass "$bindir/$exe"
  else
    fail "$bindir/$exe is missing or not executable"
  fi
done

# The example data file, as it is in the source tree.
example=$datadir/tolvane/examples/garden_pea.txt
if cmp -s "$source_dir/examples/garden_pea.txt" "$prefix/$example"; then
  pass "$example"
else
  fail "$example is missing or differs from examples/garden_pea.txt"
fi

# The icons: the SVG and one PNG of each size, of that size.
hicolor=$datadir/icons/hicolor
expect_file "$hicolor/scalable/apps/$id.svg"
IFS=';' read -r -a sizes <<<"$icon_sizes"
for size in "${sizes[@]}"; do
  png=$hicolor/${size}x${size}/apps/$id.png
  if [ ! -s "$prefix/$png" ]; then
    fail "$png is missing or empty"
  elif [ "$(png_size "$prefix/$png")" != "${size}x${size}" ]; then
    fail "$png is $(png_size "$prefix/$png"), not ${size}x${size}"
  else
    pass "$png"
  fi
done

# The .desktop file: present, launching the installed program with the installed icon, and valid.
desktop=$datadir/applications/$id.desktop
expect_file "$desktop"
if [ -f "$prefix/$desktop" ]; then
  grep -qx 'Exec=tolvane' "$prefix/$desktop" && pass "$desktop starts tolvane" \
    || fail "$desktop has no line Exec=tolvane"
  grep -qx "Icon=$id" "$prefix/$desktop" && pass "$desktop names the icon $id" \
    || fail "$desktop has no line Icon=$id"
  grep -qxE 'Categories=(.*;)?Education;(.*;)?' "$prefix/$desktop" \
    && grep -qxE 'Categories=(.*;)?Science;(.*;)?' "$prefix/$desktop" \
    && pass "$desktop is in Education and Science" \
    || fail "$desktop is not in both categories Education and Science"
  report=$(desktop-file-validate "$prefix/$desktop" 2>&1)
  status=$?
  [ -n "$report" ] && echo "$report"
  # Hints (for example that two main categories may list the program twice) are advice only.
  if [ $status -ne 0 ] || grep -qE '(error|warning):' <<<"$report"; then
    fail "desktop-file-validate $desktop"
  else
    pass "desktop-file-validate $desktop"
  fi
fi

# The metainfo: present, naming the .desktop file as its launchable, and valid.
metainfo=$datadir/metainfo/$id.metainfo.xml
expect_file "$metainfo"
if [ -f "$prefix/$metainfo" ]; then
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" \
    && pass "$metainfo launches $id.desktop" || fail "$metainfo does not launch $id.desktop"
  if appstreamcli validate --no-net --strict "$prefix/$metainfo"; then
    pass "appstreamcli validate --no-net --strict $metainfo"
  else
    fail "appstreamcli validate --no-net --strict $metainfo"
  fi
  # The installed tree as a whole: the metainfo with the .desktop file and icons it refers to.
  if appstreamcli validate-tree --no-net "$prefix"; then
    pass "appstreamcli validate-tree --no-net"
  else
    fail "appstreamcli validate-tree --no-net"
  fi
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all install checks passed"
