#!/usr/bin/env python3
"""scripts/apt-source-for run as the Windows Qt build runs it, over sources files of both formats.

    apt_source_for_test.py SCRIPT
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
KEYRING = "/usr/share/keyrings/archive-keyring.gpg"


def run(suite, files):
    with tempfile.TemporaryDirectory() as folder:
        names = []
        for number, (suffix, text) in enumerate(files):
            names.append(os.path.join(folder, f"{number}{suffix}"))
            with open(names[-1], "w", encoding="utf-8") as file:
                file.write(text)
        return subprocess.run([sys.executable, SCRIPT, suite, *names], capture_output=True, text=True)


def stanza(uri, keys=None):
    lines = ["Types: deb-src", f"URIs: {uri}", "Suites: bookworm", "Components: main"]
    return "\n".join(lines + ([f"Signed-By: {keys}"] if keys else [])) + "\n"


class AptSourceFor(unittest.TestCase):
    def assertGives(self, files, expected):
        result = run("bookworm", files)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, expected)
        self.assertEqual(result.stderr, "")

    def test_one_line_entries(self):
        cases = [
            ("deb http://archive.example/debian bookworm main\n", stanza("http://archive.example/debian")),
            (f"deb [signed-by={KEYRING}] http://archive.example/debian bookworm main contrib\n",
             stanza("http://archive.example/debian", KEYRING)),
            (f"deb [ arch=amd64 signed-by={KEYRING},/k2.gpg ] http://a.example/d bookworm main # mirror\n",
             stanza("http://a.example/d", f"{KEYRING} /k2.gpg")),
            # Comments, other suites, other components and other kinds of entry are passed over.
            ("# deb http://old.example/debian bookworm main\n"
             "deb http://security.example/debian-security bookworm-security main\n"
             "deb http://archive.example/debian bookworm contrib\n"
             "deb-src http://archive.example/debian bookworm main\n"
             "deb http://later.example/debian bookworm main\n", stanza("http://archive.example/debian")),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertGives([(".list", text)], expected)

    def test_deb822_stanzas(self):
        security = ("Types: deb\nURIs: http://security.example/debian-security\nSuites: bookworm-security\n"
                    f"Components: main\nSigned-By: {KEYRING}\n")
        archive = ("Types: deb deb-src\n# a comment inside the stanza\nURIs: http://archive.example/debian\n"
                   f"Suites: bookworm bookworm-updates\nComponents: main non-free\nSigned-By: {KEYRING}\n")
        self.assertGives([(".sources", security + "\n" + archive)], stanza("http://archive.example/debian", KEYRING))
        disabled = archive.replace("http://archive.example", "http://off.example") + "Enabled: no\n"
        self.assertGives([(".sources", disabled + "\n" + archive)], stanza("http://archive.example/debian", KEYRING))
        # A key held in the stanza itself is carried over, folded as it was.
        folded = archive.replace(f"Signed-By: {KEYRING}", "Signed-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n abc\n")
        self.assertGives([(".sources", folded)],
                         stanza("http://archive.example/debian").rstrip("\n") +
                         "\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n abc\n")

    def test_the_first_file_that_serves_the_suite_wins(self):
        self.assertGives([(".list", "deb http://other.example/debian trixie main\n"),
                          (".sources", "Types: deb\nURIs: http://archive.example/debian\nSuites: bookworm\n"
                                       "Components: main\n"),
                          (".list", "deb http://later.example/debian bookworm main\n")],
                         stanza("http://archive.example/debian"))

    def test_no_entry_for_the_suite_is_a_failure(self):
        result = run("bookworm", [(".list", "deb http://archive.example/debian trixie main\n"),
                                  (".sources", "Types: deb\nURIs: http://archive.example/debian\n"
                                               "Suites: bookworm\nComponents: contrib\n")])
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertIn("serves bookworm main", result.stderr)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
