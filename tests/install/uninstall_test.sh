#!/usr/bin/env bash
# make install and make uninstall as a user runs them, through their scripts: into a prefix that already
# holds files and folders of its own, the install writes the programs, the man pages, the completion and
# the manual; the uninstall then leaves the prefix exactly as it was, every name, mode and byte.
#
#   uninstall_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1 build=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-uninstall.XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What was there before: a page and a program of another package, a folder of ours that existed
# already (share/man/man1), and an empty folder.
mkdir -p "$prefix/bin" "$prefix/share/man/man1" "$prefix/share/empty"
echo "other page" >"$prefix/share/man/man1/other.1"
printf '#!/bin/sh\necho other\n' >"$prefix/bin/other" && chmod 755 "$prefix/bin/other"
snapshot() { (cd "$prefix" && find . -printf '%p %y %m\n' | sort && find . -type f -exec md5sum {} + | sort); }
before=$(snapshot)

if ! "$source_dir/scripts/install-tolvane" "$build" "$prefix" >"$root/install.log" 2>&1; then
  cat "$root/install.log"
  fail "install-tolvane $build $prefix"
fi
for file in share/man/man1/tolvane-cli.1 share/bash-completion/completions/tolvane-cli \
            share/tolvane/README.md share/tolvane/examples/garden_pea.txt \
            share/tolvane/examples/dihybrid_worksheet.md bin/tolvane-cli; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done
[ -s "$prefix/share/man/man1/tolvane.1" ] || [ ! -e "$build/src/ui/tolvane" ] || fail "tolvane.1 was not installed"
cmp -s "$source_dir/README.md" "$prefix/share/tolvane/README.md" || fail "the installed manual is not the README"
grep -q "$prefix/share/tolvane/examples" "$prefix/share/man/man1/tolvane-cli.1" ||
  fail "tolvane-cli(1) does not name the installed examples folder"
# The installed program finds its examples and manual beside it, as the window's Help shows them.
"$prefix/bin/tolvane-cli" "$prefix/share/tolvane/examples/garden_pea.txt" -n 5 -s 1 >/dev/null ||
  fail "the installed tolvane-cli does not run on the installed example"
# The completion completes an option.
completed=$(bash -c "source '$prefix/share/bash-completion/completions/tolvane-cli'
  COMP_WORDS=(tolvane-cli --phen); COMP_CWORD=1; _tolvane_cli; echo \"\${COMPREPLY[*]}\"")
[ "$completed" = "--phenotypes" ] || fail "the completion of --phen is \"$completed\""

# Installed twice, as after an update: still one uninstall restores the prefix.
"$source_dir/scripts/install-tolvane" "$build" "$prefix" >"$root/install.log" 2>&1 || fail "second install"
if ! "$source_dir/scripts/uninstall-tolvane" "$build" "$prefix" >"$root/uninstall.log" 2>&1; then
  cat "$root/uninstall.log"
  fail "uninstall-tolvane $build $prefix"
fi
after=$(snapshot)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after")
  fail "the prefix is not as it was before the install"
fi
# Nothing left to uninstall: said, and an error.
"$source_dir/scripts/uninstall-tolvane" "$build" "$prefix" >/dev/null 2>&1 && fail "a second uninstall succeeded"

if [ $failures -eq 0 ]; then echo "ok: install and uninstall leave the prefix as it was"; fi
[ $failures -eq 0 ]
