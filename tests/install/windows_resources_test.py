#!/usr/bin/env python3
"""Compiles a Windows resource script with llvm-rc and checks the compiled resources. The window's
(Tolvane.exe): icon group 128 with its nine images, string 101, the version resource and the manifest.
With --cli, the command line's (tolvane-cli.exe): the version resource and the manifest alone.

    windows_resources_test.py [--cli] LLVM_RC RC_FILE OUT.res
"""

import os
import re
import struct
import subprocess
import sys

RT_ICON, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 6, 14, 16, 24
failures = []


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)


def read_id(data, pos):
    """A resource type or name: a number (0xFFFF, then the number) or a NUL-ended UTF-16 text."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def resources(data):
    """{(type, name): bytes} of a compiled .res file."""
    found = {}
    pos = 0
    while pos + 8 <= len(data):
        data_size, header_size = struct.unpack_from("<II", data, pos)
        kind, after = read_id(data, pos + 8)
        name, _ = read_id(data, after)
        start = pos + header_size
        found[(kind, name)] = data[start:start + data_size]
        pos = (start + data_size + 3) & ~3
    return found


def utf16(text):
    return text.encode("utf-16-le")


def version_value(block, key):
    """The text of a version resource string, as "key" NUL (padding) value NUL in UTF-16."""
    match = re.search(re.escape(utf16(key)) + b"\0\0(?:\0\0)?((?:[^\0].|\0[^\0])*?)\0\0", block, re.S)
    return match.group(1).decode("utf-16-le") if match else None


def check_icon_and_string(found):
    # Icon group 128: count, then per image width, height, colours, reserved, planes, bits, size, id.
    group = found.get((RT_GROUP_ICON, 128))
    check(group is not None, "icon group 128 is there")
    if group is not None:
        _, _, count = struct.unpack_from("<HHH", group, 0)
        images = [struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i) for i in range(count)]
        described = sorted((width, bits) for width, _, _, _, _, bits, _, _ in images)
        expected = sorted((size, bits) for size in (16, 32, 48) for bits in (4, 8, 24))
        check(described == expected, f"icon group 128 holds 16, 32 and 48 px at 4, 8 and 24 bits: {described}")
        check(all((RT_ICON, image[7]) in found for image in images), "every image of icon group 128 is there")

    # String 101 is the sixth string (101 % 16 = 5) of string block 7 (101 // 16 + 1); each string
    # is its length in UTF-16 units, then the text.
    block = found.get((RT_STRING, 7), b"")
    strings, pos = [], 0
    while pos + 2 <= len(block):
        (length,) = struct.unpack_from("<H", block, pos)
        strings.append(block[pos + 2:pos + 2 + 2 * length].decode("utf-16-le"))
        pos += 2 + 2 * length
    check(len(strings) > 5 and strings[5] == "&About Tolvane...", 'string 101 is "&About Tolvane..."')
    check(sum(1 for s in strings if s) == 1, "string 101 is the only string")


def check_manifest(manifest):
    check('level="asInvoker"' in manifest and 'uiAccess="false"' in manifest,
          "the manifest asks for asInvoker without UI access")
    check("Common-Controls" not in manifest, "the manifest asks for no version of the common controls")
    # File names and arguments reach the C runtime's narrow functions in UTF-8 (Windows 10 1903 on).
    check(re.search(r'<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">'
                    r"UTF-8</activeCodePage>", manifest) is not None,
          "the manifest sets UTF-8 as the active code page")
    check(manifest.count("<windowsSettings>") == 1 and
          manifest.find("<activeCodePage") > manifest.find("<windowsSettings>") >= 0 and
          manifest.find("<activeCodePage") < manifest.find("</windowsSettings>"),
          "the active code page sits in the application's windowsSettings")


def check_version(version, executable):
    # The fixed part (after its signature 0xFEEF04BD and its structure version) holds file and product
    # version as two pairs of 16-bit numbers, high word first.
    signature = version.find(struct.pack("<I", 0xFEEF04BD))
    check(signature >= 0, "version resource 1 is there")
    if signature < 0:
        return
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", version, signature + 8)
    as_text = lambda ms, ls: f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    check(as_text(file_ms, file_ls) == "1.0.0.1", f"FILEVERSION is {as_text(file_ms, file_ls)}")
    check(as_text(product_ms, product_ls) == "1.0.0.1", f"PRODUCTVERSION is {as_text(product_ms, product_ls)}")
    for key, value in (("FileVersion", "1.0.0.1"), ("ProductVersion", "1.0.0.1"),
                       ("InternalName", executable), ("OriginalFilename", executable)):
        actual = version_value(version, key)
        check(actual == value, f'{key} is "{value}" (found "{actual}")')


def main(argv):
    cli = len(argv) > 1 and argv[1] == "--cli"
    if cli:
        argv = argv[:1] + argv[2:]
    llvm_rc, rc_file, out = argv[1:4]
    # llvm-rc also takes options that start with "/", so an absolute path such as /data/... or /ci/...
    # would read as an option: the script is named relative to its own folder instead.
    run = subprocess.run([llvm_rc, "-no-preprocess", "-fo", os.path.abspath(out), os.path.basename(rc_file)],
                         cwd=os.path.dirname(os.path.abspath(rc_file)), capture_output=True, text=True)
    check(run.returncode == 0, f"llvm-rc compiles {rc_file} {run.stderr.strip()}")
    if run.returncode != 0:
        return 1
    with open(out, "rb") as f:
        found = resources(f.read())

    manifest = found.get((RT_MANIFEST, 1), b"").decode("utf-8", "replace")
    check_manifest(manifest)
    if cli:
        check_version(found.get((RT_VERSION, 1), b""), "tolvane-cli.exe")
        kinds = {kind for kind, _ in found if kind != 0}  # a .res file starts with an empty entry
        check(kinds == {RT_VERSION, RT_MANIFEST}, f"only the version and the manifest: {kinds}")
    else:
        check("<dpiAware" in manifest and "<dpiAwareness" in manifest, "the manifest declares DPI awareness")
        check_version(found.get((RT_VERSION, 1), b""), "Tolvane.exe")
        check_icon_and_string(found)

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all Windows resource checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
