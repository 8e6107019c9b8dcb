#!/usr/bin/env python3
"""Writes the page's static site, and the single-file page that opens from a plain folder.

The site: index.html, tolvane.css, tolvane.js, examples.js (the shipped examples, byte for byte),
tolvane_module.js and tolvane_module.wasm. The single file: the same page with the style, the
examples, the module (its .wasm embedded) and the script written into it.
"""
import argparse
import base64
import gzip
import json
import pathlib
import re
import shutil
import sys


def examples_script(example_paths):
    examples = [
        {"name": path.name, "base64": base64.b64encode(path.read_bytes()).decode("ascii")}
        for path in sorted(example_paths)
    ]
    return "window.TOLVANE_EXAMPLES = " + json.dumps(examples, indent=1) + ";\n"


def inline_script(text):
    # A script's text ends at the first "</script"; no module or page text may end it early.
    return "<script>\n" + re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE) + "\n</script>"


def single_file_page(index_html, scripts, style, icon):
    page = index_html.replace(
        '<link rel="stylesheet" href="tolvane.css">', "<style>\n" + style + "\n</style>"
    ).replace('href="tolvane.png"', 'href="data:image/png;base64,' + icon + '"')
    for name, text in scripts.items():
        tag = f'<script src="{name}"></script>'
        if tag not in page:
            sys.exit(f"assemble_site: index.html does not load {name}")
        page = page.replace(tag, inline_script(text))
    return page


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", type=pathlib.Path, required=True)
    parser.add_argument("--module", type=pathlib.Path, required=True, help="the module's .js")
    parser.add_argument("--embedded-module", type=pathlib.Path, required=True)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--single-file", type=pathlib.Path, required=True)
    parser.add_argument("--icon", type=pathlib.Path, required=True, help="the page's icon, a PNG")
    parser.add_argument("examples", type=pathlib.Path, nargs="*")
    args = parser.parse_args()

    site = args.site
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    for name in ("index.html", "tolvane.css", "tolvane.js"):
        shutil.copyfile(args.page_dir / name, site / name)
    shutil.copyfile(args.icon, site / "tolvane.png")
    shutil.copyfile(args.module, site / "tolvane_module.js")
    shutil.copyfile(args.module.with_suffix(".wasm"), site / "tolvane_module.wasm")
    examples = examples_script(args.examples)
    (site / "examples.js").write_text(examples, encoding="utf-8")

    index_html = (args.page_dir / "index.html").read_text(encoding="utf-8")
    scripts = {
        "examples.js": examples,
        "tolvane_module.js": args.embedded_module.read_text(encoding="utf-8"),
        "tolvane.js": (args.page_dir / "tolvane.js").read_text(encoding="utf-8"),
    }
    style = (args.page_dir / "tolvane.css").read_text(encoding="utf-8")
    args.single_file.parent.mkdir(parents=True, exist_ok=True)
    icon = base64.b64encode(args.icon.read_bytes()).decode("ascii")
    args.single_file.write_text(single_file_page(index_html, scripts, style, icon), encoding="utf-8")

    plain = sum(path.stat().st_size for path in site.iterdir())
    zipped = sum(len(gzip.compress(path.read_bytes(), 9)) for path in site.iterdir())
    print(f"site: {plain} bytes in {len(list(site.iterdir()))} files, {zipped} bytes gzipped")
    single = args.single_file.read_bytes()
    print(f"single file: {len(single)} bytes, {len(gzip.compress(single, 9))} bytes gzipped")


if __name__ == "__main__":
    main()
