"""The main window as a screen reader meets it, over AT-SPI on a real X server.

Run inside an X display and a session bus of its own (see run_check.sh): starts the accessibility bus
and the window, then, through what AT-SPI gives a screen reader,
  - every edit and list box is named by the label before it,
  - Tab walks the controls in the template's order, from End Simulation round to it again,
  - a message box is announced by its caption and reads its text,
  - End Simulation ends the program with exit code 0.
Exit code 0 when all hold, 1 otherwise, 77 when this machine cannot run the check.
"""

import os
import subprocess
import sys
import time
import warnings

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as missing:
    print(f"skipped: no AT-SPI for Python here ({missing})")
    sys.exit(77)

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TAB = 0xFF09  # the Tab key's keysym

BOX_NAMES = [
    "Data File",
    "Genus-Species",
    "Common Name",
    "# Chromosomes",
    "Genes/Chromosomes Included in Study",
    "Parent 1 Genotype",
    "Parent 2 Genotype",
    "# Offspring To Generate",
    "Output File Name",
    "Experimental Results",
]

TAB_ORDER = [
    ("push button", "End Simulation"),
    ("text", "Data File"),
    ("push button", "Initialize Simulation"),
    ("text", "Genus-Species"),
    ("text", "Common Name"),
    ("text", "# Chromosomes"),
    ("list", "Genes/Chromosomes Included in Study"),
    ("list", "Parent 1 Genotype"),
    ("list", "Parent 2 Genotype"),
    ("text", "# Offspring To Generate"),
    ("push button", "Run Experiment"),
    ("text", "Output File Name"),
    ("push button", "Save Results"),
    ("list", "Experimental Results"),
    ("push button", "End Simulation"),
]

CONTROL_ROLES = {"push button", "text", "list"}

faults = []


def expect(what, found, wanted):
    if found != wanted:
        faults.append(f"{what}: found {found!r}, wanted {wanted!r}")


def steady(find, seconds=5.0):
    """What `find` reads of the tree, read again while an object it passes goes away under it (the
    window changes as the focus moves or a box opens; AT-SPI then says "No such object path")."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            return find()
        except GLib.Error:
            if time.monotonic() >= deadline:
                raise
            time.sleep(0.1)


def wait_for(what, find, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except GLib.Error:
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise TimeoutError(f"{what} did not come within {seconds:.0f} s")


def children(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def window(process_id, role, name):
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        if application.get_process_id() != process_id:
            continue
        for shown in children(application):
            if shown.get_role_name() == role and shown.get_name() == name:
                return shown
    return None


def named(node, role, name):
    for found in descendants(node):
        if found.get_role_name() == role and found.get_name() == name:
            return found
    return None


def focused(node):
    for found in descendants(node):
        if found.get_role_name() in CONTROL_ROLES and found.get_state_set().contains(
            Atspi.StateType.FOCUSED
        ):
            return found
    return None


def focused_control(node):
    """What a screen reader says of the control with the focus: its role and name."""
    found = focused(node)
    return (found.get_role_name(), found.get_name()) if found else None


def focus_place(node):
    """Where the focus is, told apart also among controls without a name."""
    found = focused(node)
    return found.get_index_in_parent() if found else None


def press(node):
    for index in range(Atspi.Action.get_n_actions(node)):
        with warnings.catch_warnings():
            # Its successor is not in the bindings of every release.
            warnings.simplefilter("ignore", DeprecationWarning)
            action = Atspi.Action.get_action_name(node, index)
        if action == "Press":
            Atspi.Action.do_action(node, index)
            return
    raise LookupError(f"{node.get_name()!r} has no Press action")


def check(program):
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    shown = subprocess.Popen([program], env=environment)
    try:
        main = wait_for("the main window", lambda: window(shown.pid, "dialog", "Orvic Genetics Simulator"))

        boxes = steady(lambda: [n.get_name() for n in descendants(main) if n.get_role_name() in ("text", "list")])
        expect("the boxes' names", boxes, BOX_NAMES)

        wait_for("the focus on End Simulation", lambda: focused_control(main) == TAB_ORDER[0])
        walked = [steady(lambda: focused_control(main))]
        for _ in TAB_ORDER[1:]:
            before = steady(lambda: focus_place(main))
            Atspi.generate_keyboard_event(TAB, None, Atspi.KeySynthType.SYM)
            wait_for("the focus to move", lambda: focus_place(main) != before, 10.0)
            walked.append(steady(lambda: focused_control(main)))
        expect("the tab order", walked, TAB_ORDER)

        # With no count typed, Run Experiment asks for one.
        steady(lambda: press(named(main, "push button", "Run Experiment")))
        box = wait_for("the message box", lambda: window(shown.pid, "alert", "Invalid Offspring Count"))
        expect("the message box's text", steady(box.get_description), "You must enter the number of offspring (1-1000).")
        steady(lambda: press(named(box, "push button", "OK")))
        wait_for("the message box to go", lambda: window(shown.pid, "alert", "Invalid Offspring Count") is None)

        steady(lambda: press(named(main, "push button", "End Simulation")))
        expect("the exit code", shown.wait(timeout=30), 0)
    finally:
        if shown.poll() is None:
            shown.kill()
            shown.wait()


def main():
    if len(sys.argv) != 2:
        print("usage: check_names.py TOLVANE_PROGRAM", file=sys.stderr)
        return 2
    if not os.access(BUS_LAUNCHER, os.X_OK):
        print(f"skipped: no {BUS_LAUNCHER} here")
        return 77
    bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"])
    try:
        time.sleep(0.5)
        check(sys.argv[1])
    except (TimeoutError, LookupError, subprocess.TimeoutExpired, GLib.Error) as stopped:
        faults.append(str(stopped))
    finally:
        bus.terminate()
        bus.wait()
    for fault in faults:
        print(fault)
    if not faults:
        print("a screen reader finds every box by its name, the tab order and the message box's text")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
