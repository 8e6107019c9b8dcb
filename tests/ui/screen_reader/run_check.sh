#!/usr/bin/env bash
# Runs check_names.py on the window program $1 in an X server and a session bus of its own, with the
# distribution's Python (whose GObject bindings reach AT-SPI). Exit code 77: this machine cannot.
set -u
for tool in xvfb-run dbus-run-session /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: no $tool here"
    exit 77
  fi
done
# The check's own accessibility bus, never one of the desktop it may run on.
unset AT_SPI_BUS_ADDRESS
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/check_names.py" "$1"
