#!/usr/bin/env python3
"""The man pages and the bash completion say what the programs' --help says: every option that
tolvane-cli --help lists is in tolvane-cli(1) and in the completion, and each of those names only
options --help lists; the same for tolvane --help and tolvane(1). Then the pages render with man
without a warning, where man is there.

    man_pages_test.py TOLVANE_CLI TOLVANE_OR_NONE DOC_FOLDER
"""
import re
import shutil
import subprocess
import sys


def help_options(program):
    out = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    options = set()
    for line in out.splitlines():
        match = re.match(r"^\s+((?:-\w,\s*)?--[\w-]+|-\w)", line)
        if match:
            options.update(re.findall(r"--?[\w-]+", match.group(1)))
    return options


def page_options(text):
    # roff writes a dash of an option as \-
    return set(re.findall(r"(?<![\w\\-])(--?[a-z][\w-]*)", text.replace("\\-", "-")))


def completion_options(text):
    listed = re.search(r'local options="([^"]*)"', text, re.S)
    return set(listed.group(1).split()) if listed else set()


def compare(what, listed, expected, failures):
    for option in sorted(expected - listed):
        failures.append(f"{what} lacks {option}, which --help lists")
    for option in sorted(listed - expected):
        failures.append(f"{what} names {option}, which --help does not list")


def render(page, failures):
    if shutil.which("man") is None:
        return
    run = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                         env={"MANWIDTH": "80", "PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"})
    if run.returncode != 0 or run.stderr.strip():
        failures.append(f"man -l {page}: {run.stderr.strip() or run.returncode}")


def main():
    cli, window, doc = sys.argv[1:4]
    failures = []
    cli_options = help_options(cli)
    if "--offspring" not in cli_options or "--help" not in cli_options:
        failures.append(f"tolvane-cli --help lists no options as expected: {sorted(cli_options)}")
    with open(f"{doc}/tolvane-cli.1", encoding="utf-8") as page:
        options = page_options(page.read())
    # The page may name an option's short and long forms; --help names both too.
    compare("tolvane-cli(1)", options, cli_options, failures)
    with open(f"{doc}/tolvane-cli.bash", encoding="utf-8") as completion:
        compare("the bash completion", completion_options(completion.read()), cli_options, failures)
    render(f"{doc}/tolvane-cli.1", failures)
    if window != "NONE":
        with open(f"{doc}/tolvane.1", encoding="utf-8") as page:
            compare("tolvane(1)", page_options(page.read()), help_options(window), failures)
        render(f"{doc}/tolvane.1", failures)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{'ok' if not failures else 'failed'}: man pages and completion against --help")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
