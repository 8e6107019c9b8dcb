#!/usr/bin/env python3
"""Writes the page's static site, and the single-file page that opens from a plain folder.

The site: index.html, tolvane.css, tolvane.js, examples.js (the shipped examples, byte for byte),
manual.js (the README, the user's manual, as HTML), tolvane_module.js and tolvane_module.wasm, the
icons, and what makes it an app that works offline: tolvane.webmanifest and service-worker.js, which
keeps every file of the site under a name that changes with their contents. The single file: the same
page with the style, the examples, the manual, the module (its .wasm embedded) and the script written
into it.
"""
import argparse
import base64
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import sys

import markdown


def examples_script(example_paths):
    examples = [
        {"name": path.name, "base64": base64.b64encode(path.read_bytes()).decode("ascii")}
        for path in sorted(example_paths)
    ]
    return "window.TOLVANE_EXAMPLES = " + json.dumps(examples, indent=1) + ";\n"


def manual_script(readme):
    html = markdown.markdown(readme.read_text(encoding="utf-8"), extensions=["tables", "fenced_code", "toc"])
    # A code block that scrolls sideways takes the focus, so that a keyboard can scroll it; an empty
    # heading cell is a plain cell.
    html = html.replace("<pre>", '<pre tabindex="0">').replace("<th></th>", "<td></td>")
    # The manual's own top heading is the dialog's title; its sections become the dialog's headings.
    html = re.sub(r"<h1\b[^>]*>.*?</h1>\n?", "", html, count=1)
    html = re.sub(r"<(/?)h([1-5])\b", lambda m: f"<{m.group(1)}h{int(m.group(2)) + 1}", html)
    # The manual's pictures go inside it, so that Help shows them offline and from a folder too.
    html = re.sub(r'(<img [^>]*src=")([^":]+)(")', lambda m: m.group(1) + picture_uri(readme.parent / m.group(2))
                  + m.group(3), html)
    return "window.TOLVANE_MANUAL = " + json.dumps(html) + ";\n"


def picture_uri(path):
    kinds = {".svg": "image/svg+xml", ".png": "image/png"}
    if path.suffix.lower() not in kinds:
        sys.exit(f"assemble_site: the manual shows {path.name}, which is no SVG or PNG picture")
    return f"data:{kinds[path.suffix.lower()]};base64," + base64.b64encode(path.read_bytes()).decode("ascii")


def web_manifest():
    return json.dumps({
        "name": "Tolvane: Orvic Genetics Simulator",
        "short_name": "Tolvane",
        "description": "Breeding experiments in classical genetics, in the browser, offline.",
        "start_url": "index.html",
        "scope": "./",
        "display": "standalone",
        "background_color": "#ffffff",
        "theme_color": "#0b5cad",
        "icons": [
            {"src": "tolvane-128.png", "sizes": "128x128", "type": "image/png"},
            {"src": "tolvane-256.png", "sizes": "256x256", "type": "image/png", "purpose": "any"},
        ],
    }, indent=1) + "\n"


# The service worker: on install it keeps every file of the site; it answers each request from what it
# keeps, and the network only for what it does not keep. A new site has a new cache name, and the
# worker of a new site drops the caches of the ones before.
SERVICE_WORKER = """'use strict';
const kCache = 'tolvane-%(version)s';
const kFiles = %(files)s;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(kCache).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request))),
  );
});
"""


def service_worker(site):
    names = sorted(path.name for path in site.iterdir())
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode("utf-8") + b"\0" + (site / name).read_bytes())
    files = ["./"] + names
    return SERVICE_WORKER % {"version": digest.hexdigest()[:16], "files": json.dumps(files)}


def inline_script(text):
    # A script's text ends at the first "</script"; no module or page text may end it early.
    return "<script>\n" + re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE) + "\n</script>"


def single_file_page(index_html, scripts, style, icon):
    page = index_html.replace(
        '<link rel="stylesheet" href="tolvane.css">', "<style>\n" + style + "\n</style>"
    ).replace('href="tolvane.png"', 'href="data:image/png;base64,' + icon + '"')
    # A page opened from a folder is no installed app: it has no manifest to fetch.
    page = page.replace('<link rel="manifest" href="tolvane.webmanifest">\n', "")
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
    parser.add_argument("--app-icons", type=pathlib.Path, nargs="+", required=True,
                        help="the app's icons, tolvane-128.png and tolvane-256.png")
    parser.add_argument("--readme", type=pathlib.Path, required=True, help="the user's manual")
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
    for icon_path in args.app_icons:
        shutil.copyfile(icon_path, site / icon_path.name)
    examples = examples_script(args.examples)
    (site / "examples.js").write_text(examples, encoding="utf-8")
    manual = manual_script(args.readme)
    (site / "manual.js").write_text(manual, encoding="utf-8")
    (site / "tolvane.webmanifest").write_text(web_manifest(), encoding="utf-8")
    (site / "service-worker.js").write_text(service_worker(site), encoding="utf-8")

    index_html = (args.page_dir / "index.html").read_text(encoding="utf-8")
    scripts = {
        "examples.js": examples,
        "manual.js": manual,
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
