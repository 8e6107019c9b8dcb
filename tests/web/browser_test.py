#!/usr/bin/python3
"""The page in a real Chromium, the way a user goes: the site served from 127.0.0.1, then the
single-file page opened from file://. Listings, results and the downloaded report are compared with
tolvane-cli over the same data file and seed. The served page is also laid out on a phone, a small
Chromebook and a laptop screen, light and dark and at 200% zoom, each checked for clipped text,
sideways overflow, boxes that do not fit and axe-core's accessibility rules; and it is opened again with
the server gone, from its service worker.

Usage: browser_test.py --site DIR --single-file FILE --cli TOLVANE_CLI --source-dir DIR --shots DIR
                       --axe AXE_MIN_JS
"""
import argparse
import base64
import contextlib
import functools
import gzip
import http.server
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

WAIT_SECONDS = 20

# Every control with its label's text (the window's, and "Seed:" and "Example:" of the page's own),
# in the window's keyboard order.
LABELLED_CONTROLS = [
    ("data-file", "Data File:"),
    ("example-file", "Example:"),
    ("scientific-name", "Genus-Species:"),
    ("common-name", "Common Name:"),
    ("chromosome-count", "# Chromosomes:"),
    ("gene-list", "Genes/Chromosomes Included in Study"),
    ("parent1-list", "Parent 1 Genotype"),
    ("parent2-list", "Parent 2 Genotype"),
    ("offspring-count", "# Offspring To Generate:"),
    ("seed", "Seed:"),
    ("output-file", "Output File Name"),
    ("results-list", "Experimental Results"),
]
TAB_ORDER = [
    "data-file",
    "example-file",
    "initialize-simulation",
    "scientific-name",
    "common-name",
    "chromosome-count",
    "gene-list",
    "parent1-list",
    "parent2-list",
    "offspring-count",
    "seed",
    "run-experiment",
    "output-file",
    "save-results",
    "results-list",
    "open-next-generation",
    "open-statistics",
    "open-check",
    "open-help",
    "open-about",
]
BUTTONS = {
    "initialize-simulation": "Initialize Simulation",
    "run-experiment": "Run Experiment",
    "save-results": "Save Results",
    "open-next-generation": "Next Generation...",
    "open-statistics": "Statistics...",
    "open-check": "Check Data File...",
    "open-help": "Help",
    "open-about": "About Tolvane...",
}
# The Next Generation dialog's controls with their labels, as the window's dialog names them.
NEXT_GENERATION_CONTROLS = [
    ("next-parent1", "Parent 1"),
    ("next-parent2", "Parent 2"),
    ("new-data-file", "New Data File:"),
]


class Failures:
    def __init__(self):
        self.failed = []

    def check(self, condition, what):
        print(("ok    " if condition else "FAIL  ") + what, flush=True)
        if not condition:
            self.failed.append(what)


def cli_json(cli, data_file, *options):
    result = subprocess.run([cli, str(data_file), "--json", *options], check=True, capture_output=True)
    return json.loads(result.stdout)


def cli_report(cli, data_file, count, seed, folder):
    report = pathlib.Path(folder) / "cli_report.txt"
    subprocess.run([cli, str(data_file), "-n", str(count), "-s", str(seed), "-o", str(report)],
                   check=True, capture_output=True)
    return report.read_bytes()


@contextlib.contextmanager
def served(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/index.html", server
    finally:
        server.shutdown()
        server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def start_browser(profile, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--window-size=1366,768",
                 f"--user-data-dir={profile}"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {"download.default_directory": str(downloads),
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(downloads)})
    # The page area of a 1366x768 laptop screen.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1366, "height": 768, "deviceScaleFactor": 1, "mobile": False})
    return driver


def wait_for(driver, condition, what):
    try:
        return WebDriverWait(driver, WAIT_SECONDS).until(lambda d: condition(d))
    except TimeoutException:
        raise AssertionError(f"timed out waiting for {what}")


def list_lines(driver, list_id):
    """A listing's lines (a read-only text box's) or a choice list's (its options)."""
    return driver.execute_script(
        "const list = document.getElementById(arguments[0]);"
        "if (list.tagName === 'TEXTAREA') return list.value === '' ? [] : list.value.split('\\n');"
        "return Array.from(list.options, o => o.value);", list_id)


def shows_blanks(driver, list_id):
    """The listing keeps every blank of its lines and never folds a line."""
    return driver.execute_script(
        "const style = getComputedStyle(document.getElementById(arguments[0]));"
        "return style.whiteSpace === 'pre';", list_id)


def value_of(driver, control_id):
    return driver.find_element(By.ID, control_id).get_attribute("value")


def click(driver, control_id):
    driver.find_element(By.ID, control_id).click()


def type_into(driver, control_id, text):
    entry = driver.find_element(By.ID, control_id)
    entry.clear()
    if text:
        entry.send_keys(text)


def dismiss_message(driver, checks, text, caption, where, shot=None):
    """The box is open with that text and caption; OK closes it and hands the focus back."""
    box = wait_for(driver, lambda d: d.find_element(By.ID, "message-box") if
                   d.find_element(By.ID, "message-box").get_attribute("open") is not None else None,
                   f"the message box ({where})")
    checks.check(driver.find_element(By.ID, "message-text").text == text
                 and driver.find_element(By.ID, "message-caption").text == caption,
                 f"{where}: the box says {text!r} under {caption!r}")
    checks.check(driver.switch_to.active_element.text == "OK", f"{where}: the box's OK has the focus")
    role, name = accessible(driver, "#message-box")
    checks.check(role == "alertdialog" and name == caption,
                 f"{where}: a screen reader meets an alert {caption!r} ({role}, {name!r})")
    if shot:
        driver.save_screenshot(str(shot))
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    wait_for(driver, lambda d: box.get_attribute("open") is None, f"the box to close ({where})")


def choose_data_file(driver, path):
    driver.find_element(By.ID, "data-file").send_keys(str(path))
    wait_for(driver, lambda d: d.find_element(By.ID, "chosen-file").text == f"Chosen: {path.name}",
             f"{path.name} to be chosen")
    wait_for(driver, lambda d: len(list_lines(d, "gene-list")) > 0, f"the listing of {path.name}")


# Drops a file named arguments[0] on the data file box, as a file dragged from the desktop arrives;
# %s is the expression of its bytes.
DROP_SCRIPT = """
const file = new File([%s], arguments[0], {type: 'text/plain'});
const transfer = new DataTransfer();
transfer.items.add(file);
const target = document.getElementById('data-file-group');
for (const type of ['dragenter', 'dragover', 'drop']) {
  target.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: transfer}));
}
"""


def drop_file(driver, path):
    driver.execute_script(DROP_SCRIPT % "Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0))",
                          path.name, base64.b64encode(path.read_bytes()).decode("ascii"))


def drop_blank_file(driver, name, size):
    driver.execute_script(DROP_SCRIPT % "new Uint8Array(arguments[1])", name, size)


def run_experiment(driver, count, seed):
    type_into(driver, "offspring-count", str(count))
    type_into(driver, "seed", "" if seed is None else str(seed))
    driver.execute_script("document.getElementById('page-status').textContent = '';")
    click(driver, "run-experiment")
    wait_for(driver, lambda d: "Experimental Results" in d.find_element(By.ID, "page-status").text,
             "the results")
    return list_lines(driver, "results-list")


def save_report(driver, downloads, name):
    target = pathlib.Path(downloads) / name
    if target.exists():
        target.unlink()
    type_into(driver, "output-file", name)
    click(driver, "save-results")
    wait_for(driver, lambda d: target.exists() and target.stat().st_size > 0
             and not any(p.suffix == ".crdownload" for p in pathlib.Path(downloads).iterdir()),
             f"the download {name}")
    time.sleep(0.2)
    return target.read_bytes()


def check_labels_and_buttons(driver, checks, where):
    for control_id, text in LABELLED_CONTROLS:
        labels = driver.find_elements(By.CSS_SELECTOR, f'label[for="{control_id}"]')
        checks.check(len(labels) == 1 and labels[0].text == text and labels[0].is_displayed(),
                     f"{where}: {control_id} has the visible label {text!r}")
    for control_id, text in BUTTONS.items():
        checks.check(driver.find_element(By.ID, control_id).text == text, f"{where}: the button {text!r}")


def accessible(driver, css):
    """The role and name a screen reader gets for the element, from Chromium's accessibility tree."""
    document = driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})
    node = driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": css})
    tree = driver.execute_cdp_cmd("Accessibility.getPartialAXTree",
                                  {"nodeId": node["nodeId"], "fetchRelatives": False})
    ax = tree["nodes"][0]
    return ax.get("role", {}).get("value"), ax.get("name", {}).get("value")


def check_screen_reader_names(driver, checks, where):
    for control_id, text in LABELLED_CONTROLS:
        role, name = accessible(driver, f"#{control_id}")
        checks.check(name == text, f"{where}: a screen reader names {control_id} {text!r} (role {role}, {name!r})")
    for control_id, text in BUTTONS.items():
        role, name = accessible(driver, f"#{control_id}")
        checks.check(role == "button" and name == text, f"{where}: a screen reader finds the button {text!r}")


def check_tab_order(driver, checks, where):
    driver.execute_script("document.activeElement && document.activeElement.blur(); window.focus();")
    driver.find_element(By.TAG_NAME, "h1").click()
    seen = []
    for _ in TAB_ORDER:
        # To whatever has the focus, as a keyboard does (a file input takes send_keys as a path).
        ActionChains(driver).send_keys(Keys.TAB).perform()
        seen.append(driver.switch_to.active_element.get_attribute("id"))
    checks.check(seen == TAB_ORDER, f"{where}: Tab goes through the controls in the window's order ({seen})")


def check_fits(driver, checks, where):
    overflow = driver.execute_script(
        "return document.documentElement.scrollWidth - document.documentElement.clientWidth;")
    checks.check(overflow <= 0, f"{where}: no sideways scrolling (overflow {overflow} px)")


def screenshot(driver, path, width, height, scale):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
    driver.save_screenshot(str(path))


def wait_for_download(downloads, name):
    target = pathlib.Path(downloads) / name
    WebDriverWait(None, WAIT_SECONDS).until(
        lambda _: target.exists() and target.stat().st_size > 0
        and not any(p.suffix == ".crdownload" for p in pathlib.Path(downloads).iterdir()))
    time.sleep(0.2)
    return target.read_bytes()


# Each table the Statistics section offers, as tolvane-cli --phenotypes writes its lines: the title, a
# line per class, the test; the crossover table as the CLI's one crossover line.
STATISTICS_SCRIPT = """
const choice = document.getElementById('statistics-choice');
const tables = [];
for (let i = 0; i < choice.options.length; ++i) {
  choice.selectedIndex = i;
  choice.dispatchEvent(new Event('change'));
  const rows = Array.from(document.getElementById('statistics-rows').rows)
    .filter((row) => row.cells.length === 3)
    .map((row) => [...Array.from(row.cells, (cell) => cell.textContent), row.dataset.kind]);
  const tests = Array.from(document.querySelectorAll('#statistics-tests .fit'), (test) => test.textContent);
  const bars = document.querySelectorAll('#statistics-chart rect.observed').length - 1;
  const expectedRects = document.querySelectorAll('#statistics-chart rect.expected').length;
  const legend = Array.from(document.querySelectorAll('#statistics-chart text'), (text) => text.textContent)
    .filter((text) => text === 'Observed' || text === 'Expected');
  tables.push({title: document.getElementById('statistics-caption').textContent, rows, tests, bars,
               expectedRects, legend,
               description: document.getElementById('statistics-chart-description').textContent});
}
choice.selectedIndex = 0;
choice.dispatchEvent(new Event('change'));
return tables;
"""


def statistics_lines(tables):
    """The tables' lines as tolvane-cli --phenotypes writes them: every class but the genotype classes."""
    lines = []
    for table in tables:
        sentences = ["     " + test.split(": ", 1)[1] for test in table["tests"] if not test.startswith("Genotype: ")]
        rows = [row[:3] for row in table["rows"] if row[3] != "Genotype"]
        if table["title"] == "Crossover":
            name, observed, expected = rows[0]
            lines.append(f"Crossover: {observed} observed, {expected} expected offspring with at least one "
                         "crossover gene")
        else:
            lines.append(table["title"])
            lines.extend(f"     {name}: {observed} observed, {expected} expected" for name, observed, expected in rows)
        lines.extend(sentences)
    return lines


def genotype_counts(tables):
    """Each gene's genotype classes as the page shows them: observed and expected, homozygous dominant,
    heterozygous, homozygous recessive."""
    return [[(int(row[1]), row[2]) for row in table["rows"] if row[3] == "Genotype"]
            for table in tables if any(row[3] == "Genotype" for row in table["rows"])]


def cli_genotype_counts(cli, data_file, count, seed):
    """The same from tolvane-cli --expected --json: its observed results and expected counts."""
    report = cli_json(cli, data_file, "-n", str(count), "-s", str(seed), "--expected")
    keys = ("homozygousDominant", "heterozygous", "homozygousRecessive")
    return [[(observed[key], f"{expected[key]:.2f}") for key in keys]
            for observed, expected in zip(report["results"], report["expected"])]


def cli_statistics_lines(cli, data_file, count, seed):
    text = subprocess.run([cli, str(data_file), "-n", str(count), "-s", str(seed), "--phenotypes"], check=True,
                          capture_output=True).stdout.decode("utf-8").splitlines()
    section = text[text.index("Phenotypes") + 1:]
    return section[:section.index("")] if "" in section else section


def check_statistics(driver, checks, where, args, data_file, count, seed):
    click(driver, "open-statistics")
    wait_for(driver, lambda d: d.find_element(By.ID, "statistics").is_displayed(), "the Statistics section")
    checks.check(driver.find_element(By.ID, "open-statistics").get_attribute("aria-expanded") == "true",
                 f"{where}: Statistics... says the section is open")
    tables = driver.execute_script(STATISTICS_SCRIPT)
    checks.check(statistics_lines(tables) == cli_statistics_lines(args.cli, data_file, count, seed),
                 f"{where}: the statistics of {count} offspring with seed {seed} are tolvane-cli --phenotypes'")
    checks.check(genotype_counts(tables) == cli_genotype_counts(args.cli, data_file, count, seed),
                 f"{where}: each gene's genotype classes for seed {seed} are tolvane-cli --expected's counts")
    checks.check(all(table["bars"] == len(table["rows"]) for table in tables),
                 f"{where}: the chart has an observed and an expected bar for every class")
    checks.check(all(table["description"].startswith(
                         f"{table['title']}. {table['rows'][0][0]}: {table['rows'][0][1]} observed")
                     for table in tables), f"{where}: the chart's description reads its counts")
    role, name = accessible(driver, "#statistics-chart")
    checks.check(role == "image" and name == "Bar chart of observed and expected counts",
                 f"{where}: a screen reader meets the chart as an image ({role}, {name!r})")
    role, name = accessible(driver, "#statistics-choice")
    checks.check(name == "Show:", f"{where}: a screen reader names the table choice 'Show:' ({role}, {name!r})")
    check_statistics_tools(driver, checks, where, args, data_file, count, seed)
    driver.execute_script("document.getElementById('statistics').scrollIntoView();")
    driver.save_screenshot(str(args.shots / f"browser-{where}-statistics.png"))
    return tables


def same_csv(page, cli):
    """The same records, every text field byte for byte; a number may differ in its last digits only (a
    p-value written in full takes the browser's and the system's own exp and log, which can differ in
    the last bit)."""
    rows = [line.split(",") for line in page.decode("utf-8").splitlines()]
    expected = [line.split(",") for line in cli.decode("utf-8").splitlines()]
    if len(rows) != len(expected) or not page.endswith(b"\n") == cli.endswith(b"\n"):
        return False
    for row, other in zip(rows, expected):
        if len(row) != len(other):
            return False
        for field, want in zip(row, other):
            if field == want:
                continue
            try:
                if abs(float(field) - float(want)) > 1e-12 * max(1.0, abs(float(want))):
                    return False
            except ValueError:
                return False
    return True


def check_statistics_tools(driver, checks, where, args, data_file, count, seed):
    """The hypothesis and its significance level, the CSV file (tolvane-cli --csv's, byte for byte) and
    the chart as SVG and PNG pictures."""
    type_into(driver, "hypothesis", "1=3:1")
    type_into(driver, "alpha", "2")
    click(driver, "test-hypothesis")
    checks.check(driver.find_element(By.ID, "hypothesis-verdict").text
                 == "The significance level must be a number between 0 and 1, such as 0.05.",
                 f"{where}: a significance level that is none says so")
    type_into(driver, "alpha", "0.01")
    driver.find_element(By.ID, "alpha").send_keys(Keys.ENTER)
    verdict = driver.find_element(By.ID, "hypothesis-verdict").text
    checks.check(verdict.startswith("Gene 1 (Seed shape), 3:1: chi-square "),
                 f"{where}: the hypothesis 1=3:1 is tested at 0.01 ({verdict!r})")
    type_into(driver, "hypothesis", "")
    type_into(driver, "alpha", "0.05")
    downloads = pathlib.Path(args.downloads)
    for name in ("statistics.csv", "chart.svg", "chart.png"):
        if (downloads / name).exists():
            (downloads / name).unlink()
    click(driver, "export-csv")
    csv = wait_for_download(downloads, "statistics.csv")
    (args.shots / f"browser-{where}-statistics.csv").write_bytes(csv)
    expected_csv = downloads / "cli_statistics.csv"
    subprocess.run([args.cli, str(data_file), "-n", str(count), "-s", str(seed), "--csv", str(expected_csv)],
                   check=True, capture_output=True)
    checks.check(same_csv(csv, expected_csv.read_bytes()), f"{where}: Export CSV downloads tolvane-cli --csv's file")
    click(driver, "save-chart-svg")
    svg = wait_for_download(downloads, "chart.svg").decode("utf-8")
    shown = driver.execute_script("return document.querySelectorAll('#statistics-chart rect.observed').length;")
    checks.check(svg.startswith("<svg ") and svg.count('class="observed') == shown,
                 f"{where}: Save Chart as SVG downloads the chart shown")
    click(driver, "save-chart-png")
    png = wait_for_download(downloads, "chart.png")
    checks.check(png.startswith(b"\x89PNG\r\n\x1a\n"), f"{where}: Save Chart as PNG downloads a PNG picture")


def open_next_generation(driver):
    click(driver, "open-next-generation")
    return wait_for(driver, lambda d: d.find_element(By.ID, "next-generation") if
                    d.find_element(By.ID, "next-generation").get_attribute("open") is not None else None,
                    "the Next Generation dialog")


def check_refused_cross(driver, checks, where, args, downloads):
    """A cross whose data file would not read back as it is: the engine's reasons, nothing written."""
    dihybrid = args.source_dir / "examples" / "pea_seed_dihybrid.txt"
    tagged = pathlib.Path(downloads) / "tagged.txt"
    text = dihybrid.read_text()
    tagged.write_text(text.replace("<GENE_TRAIT>\nSeed shape\n", "<GENE_TRAIT>\n<STRAND1>\n", 1))
    drop_file(driver, tagged)
    wait_for(driver, lambda d: d.find_element(By.ID, "chosen-file").text == "Chosen: tagged.txt", "tagged.txt")
    run_experiment(driver, 4, 1)
    box = open_next_generation(driver)
    type_into(driver, "new-data-file", "refused.txt")
    driver.find_element(By.ID, "new-data-file").send_keys(Keys.ENTER)
    wait_for(driver, lambda d: d.find_element(By.ID, "message-box").get_attribute("open") is not None,
             "the refusal")
    lines = driver.find_element(By.ID, "message-text").text.split("\n")
    checks.check(driver.find_element(By.ID, "message-caption").text == "Data File Refused"
                 and lines[0] == "These parents cannot be written as a data file:" and len(lines) > 1
                 and all(line.endswith(".") for line in lines[1:]),
                 f"{where}: a cross that would not read back is refused with its reasons ({lines})")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    wait_for(driver, lambda d: d.find_element(By.ID, "message-box").get_attribute("open") is None, "the box")
    checks.check(box.get_attribute("open") is not None, f"{where}: after a refusal the dialog stays open")
    click(driver, "next-generation-cancel")
    wait_for(driver, lambda d: box.get_attribute("open") is None, "Cancel to close the dialog")
    checks.check(not (pathlib.Path(downloads) / "refused.txt").exists()
                 and driver.find_element(By.ID, "chosen-file").text == "Chosen: tagged.txt",
                 f"{where}: Cancel writes nothing and the loaded file stays")


def check_next_generation(driver, checks, where, args, downloads):
    """An F1 x F1 through the page: the cross's data file as tolvane-cli --cross writes it, then loaded."""
    check_refused_cross(driver, checks, where, args, downloads)
    dihybrid = args.source_dir / "examples" / "pea_seed_dihybrid.txt"
    choose_data_file(driver, dihybrid)
    run_experiment(driver, 10, 1)
    box = open_next_generation(driver)
    role, name = accessible(driver, "#next-generation")
    checks.check(role == "dialog" and name == "Next Generation",
                 f"{where}: a screen reader meets the dialog 'Next Generation' ({role}, {name!r})")
    for control_id, text in NEXT_GENERATION_CONTROLS:
        labels = driver.find_elements(By.CSS_SELECTOR, f'label[for="{control_id}"]')
        role, name = accessible(driver, f"#{control_id}")
        checks.check(len(labels) == 1 and labels[0].text == text and name == text,
                     f"{where}: {control_id} has the visible label {text!r} ({name!r})")
    bred = cli_json(args.cli, dihybrid, "-n", "10", "-s", "1", "--genotypes")["offspring"]
    offspring = [f"{i}: {child['genotype']}" + ("  (crossover)" if child["crossover"] else "")
                 for i, child in enumerate(bred, 1)]
    checks.check(list_lines(driver, "next-parent1") == ["Parent 1", "Parent 2"] + offspring
                 and list_lines(driver, "next-parent2") == ["Parent 1", "Parent 2", "Tester"] + offspring,
                 f"{where}: both parent lists offer the parents, the tester and every offspring")
    selected = driver.execute_script(
        "return ['next-parent1', 'next-parent2'].map((id) => document.getElementById(id).value);")
    checks.check(selected == [offspring[0], offspring[1]], f"{where}: an F1 x F1 is chosen at first ({selected})")
    checks.check(driver.switch_to.active_element.get_attribute("id") == "next-parent1",
                 f"{where}: the dialog opens with the focus on Parent 1")

    type_into(driver, "new-data-file", "")
    driver.find_element(By.ID, "new-data-file").send_keys(Keys.ENTER)
    dismiss_message(driver, checks, "You must enter a file name for the new data file.", "Invalid File Name",
                    f"{where}, no new data file name")
    target = pathlib.Path(downloads) / "f2.txt"
    if target.exists():
        target.unlink()
    shot = args.shots / f"browser-{where}-next-generation.png"
    driver.find_element(By.ID, "new-data-file").send_keys("f2.txt")
    driver.save_screenshot(str(shot))
    screenshot(driver, args.shots / f"browser-{where}-next-generation-200-percent.png", 683, 384, 2)
    fits = driver.execute_script(
        "const box = document.getElementById('next-generation').getBoundingClientRect();"
        "return box.left >= 0 && box.right <= window.innerWidth && box.top >= 0 && box.bottom <= window.innerHeight;")
    checks.check(fits, f"{where}: the Next Generation dialog fits the screen at 200% zoom")
    screenshot(driver, shot, 1366, 768, 1)
    driver.find_element(By.ID, "new-data-file").send_keys(Keys.ENTER)
    written = wait_for_download(downloads, "f2.txt")
    wait_for(driver, lambda d: box.get_attribute("open") is None, "the dialog to close")
    wait_for(driver, lambda d: d.find_element(By.ID, "chosen-file").text == "Chosen: f2.txt", "f2.txt to load")

    expected_file = pathlib.Path(downloads) / "cli-f2.txt"
    subprocess.run([args.cli, dihybrid.name, "-n", "10", "-s", "1", "--cross", "1,2", "--cross-file",
                    str(expected_file)], check=True, capture_output=True, cwd=dihybrid.parent)
    checks.check(written == expected_file.read_bytes(),
                 f"{where}: the downloaded f2.txt is tolvane-cli --cross 1,2's data file, byte for byte")
    f2 = cli_json(args.cli, expected_file)
    checks.check(all(list_lines(driver, list_id) == f2[key] for list_id, key in
                     (("gene-list", "geneListing"), ("parent1-list", "parent1Listing"),
                      ("parent2-list", "parent2Listing"))),
                 f"{where}: the page goes on with the F2's data file, listed as the CLI lists it")
    results = run_experiment(driver, 1000, 2)
    checks.check(results == cli_json(args.cli, expected_file, "-n", "1000", "-s", "2")["resultsListing"],
                 f"{where}: the F2 of 1000 with seed 2 gives the CLI's results lines")
    return expected_file


def message_shown(driver):
    return driver.find_element(By.ID, "message-box").get_attribute("open") is not None


def check_no_data_files(driver, checks, where, downloads):
    """Files that are plainly no data file are refused, each by name; nothing of them is loaded."""
    for name, payload in (("empty.txt", b""), ("letter.txt", b"Dear class,\nthe peas are in.\n"),
                          ("program.sh", b"#!/bin/sh\necho hello\n"), ("noise.bin", bytes(range(256)) * 8)):
        path = pathlib.Path(downloads) / name
        path.write_bytes(payload)
        drop_file(driver, path)
        dismiss_message(driver, checks, f"{name} is no data file: none of its lines is a tag of a data file, "
                        "such as <GENE> or <PARENT>. The experiment loaded before stays.", "Data File Failure",
                        f"{where}, {name}")


def check_loaded_with_errors(driver, checks, where, args, downloads):
    """A file with errors loads, with the check's findings shown above the listings, as --check finds them;
    Check Data File shows them in full and copies them as tolvane-cli --check writes them."""
    pea = (args.source_dir / "examples" / "garden_pea.txt").read_text()
    broken = pathlib.Path(downloads) / "no_parents.txt"
    broken.write_text(pea[:pea.index("<PARENT>")])
    drop_file(driver, broken)
    wait_for(driver, lambda d: d.find_element(By.ID, "chosen-file").text == f"Chosen: {broken.name}",
             "the file with errors to load")
    check = subprocess.run([args.cli, broken.name, "--check"], capture_output=True, cwd=broken.parent)
    cli_lines = check.stdout.decode("utf-8").splitlines()
    shown = driver.execute_script(
        "return Array.from(document.querySelectorAll('#load-findings-list li'), (item) => item.textContent);")
    title = driver.find_element(By.ID, "load-findings-title").text
    checks.check(driver.find_element(By.ID, "load-findings").is_displayed() and shown == cli_lines[:-1]
                 and driver.find_element(By.ID, "load-findings-counts").text == cli_lines[-1],
                 f"{where}: a file without parents loads with the check's findings shown ({shown})")
    checks.check(title.startswith("no_parents.txt loaded, but the check found ")
                 and driver.find_element(By.ID, "page-status").text == title,
                 f"{where}: the findings' heading and the status line say the file has errors ({title!r})")
    click(driver, "open-check")
    box = wait_for(driver, lambda d: d.find_element(By.ID, "check-data-file")
                   if d.find_element(By.ID, "check-data-file").get_attribute("open") is not None else None,
                   "the Check Data File dialog")
    rows = driver.execute_script(
        "return Array.from(document.querySelectorAll('#findings-rows tr'),"
        " (row) => Array.from(row.cells, (cell) => cell.textContent));")
    checks.check(len(rows) == len(cli_lines) - 1 and value_of(driver, "checked-file") == broken.name
                 and driver.find_element(By.ID, "finding-counts").text == cli_lines[-1],
                 f"{where}: Check Data File lists every finding with its line and severity ({rows})")
    copied = driver.execute_script("return document.getElementById('copy-findings').dataset.text;")
    checks.check(copied == check.stdout.decode("utf-8"), f"{where}: Copy All copies tolvane-cli --check's lines")
    driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    wait_for(driver, lambda d: box.get_attribute("open") is None, "Esc to close Check Data File")
    drop_file(driver, args.source_dir / "examples" / "garden_pea.txt")
    wait_for(driver, lambda d: not d.find_element(By.ID, "load-findings").is_displayed(),
             "a sound file to take the findings away")


def check_help_and_about(driver, checks, where, args):
    click(driver, "open-help")
    wait_for(driver, lambda d: d.find_element(By.ID, "help").get_attribute("open") is not None, "Help")
    headings = driver.execute_script(
        "return Array.from(document.querySelectorAll('#manual h3'), (heading) => heading.textContent);")
    readme = [line[3:].strip() for line in (args.source_dir / "README.md").read_text().splitlines()
              if line.startswith("## ")]
    checks.check(headings == readme, f"{where}: Help shows the manual, every section of the README ({headings})")
    driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    wait_for(driver, lambda d: d.find_element(By.ID, "help").get_attribute("open") is None, "Help to close")
    click(driver, "open-about")
    wait_for(driver, lambda d: d.find_element(By.ID, "about").get_attribute("open") is not None, "About")
    version = subprocess.run([args.cli, "--version"], capture_output=True, check=True).stdout.decode().split()[-1]
    checks.check(driver.find_element(By.ID, "about-title").text == "About Tolvane"
                 and driver.find_element(By.ID, "about-name").text == "Tolvane, Version 1.0"
                 and driver.find_element(By.ID, "about-version").text == f"Version {version}",
                 f"{where}: About names the version, tolvane-cli --version's {version}")
    checks.check(driver.switch_to.active_element.get_attribute("id") == "about-ok", f"{where}: About's OK has the focus")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    wait_for(driver, lambda d: d.find_element(By.ID, "about").get_attribute("open") is None, "About to close")
    checks.check(driver.switch_to.active_element.get_attribute("id") == "open-about",
                 f"{where}: closing About hands the focus back")


def check_results_copy(driver, checks, where):
    """The results can be selected and copied as text, every line of them."""
    driver.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    results = driver.find_element(By.ID, "results-list")
    results.click()
    ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").send_keys("c").key_up(Keys.CONTROL).perform()
    copied = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.clipboard.readText().then(done, (error) => done('failed: ' + error));")
    checks.check(copied.split("\n") == list_lines(driver, "results-list"),
                 f"{where}: Ctrl+A, Ctrl+C in the results copies every line of them")


# Elements whose text is cut off out of reach: wider than a box that hides what overflows, or reaching
# past the screen's right edge with no scrolling box around them; and a read-only box whose text is
# longer than it shows.
CLIPPED_SCRIPT = """
const scrolls = (element) => {
  for (let e = element.parentElement; e; e = e.parentElement) {
    const style = getComputedStyle(e);
    if (['auto', 'scroll'].includes(style.overflowX) && e !== document.documentElement && e !== document.body) return true;
  }
  return false;
};
const root = arguments[0] ? document.querySelector(arguments[0]) : document.body;
const found = [];
for (const element of root.querySelectorAll('*')) {
  if (!element.getClientRects().length || element.closest('.visually-hidden')) continue;
  if (element.closest('dialog:not([open])')) continue;
  const style = getComputedStyle(element);
  if (style.visibility === 'hidden') continue;
  const name = element.tagName + (element.id ? '#' + element.id : '') + ' ' + (element.textContent || element.value || '').slice(0, 30);
  const hides = ['hidden', 'clip'].includes(style.overflowX);
  if (hides && element.scrollWidth > element.clientWidth + 1 && !['SELECT', 'OPTION'].includes(element.tagName)) found.push('cut: ' + name);
  if (element.tagName === 'INPUT' && element.type === 'text' && element.scrollWidth > element.clientWidth + 1) found.push('longer than its box: ' + name);
  const box = element.getBoundingClientRect();
  if ((box.right > window.innerWidth + 1 || box.left < -1) && !scrolls(element)) found.push('off the screen: ' + name);
}
return found;
"""

AXE_SCRIPT = """
const done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']}).then(
  (results) => done(results.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))),
  (error) => done(['axe failed: ' + error]));
"""


def check_layout(driver, checks, where, axe, shot, dialog=None):
    if not driver.execute_script("return typeof axe !== 'undefined';"):
        driver.execute_script(axe)
    overflow = driver.execute_script(
        "return document.documentElement.scrollWidth - document.documentElement.clientWidth;")
    checks.check(overflow <= 0, f"{where}: no sideways scrolling (overflow {overflow} px)")
    clipped = driver.execute_script(CLIPPED_SCRIPT, f"#{dialog}" if dialog else None)
    checks.check(not clipped, f"{where}: no text cut off out of reach {clipped}")
    if dialog:
        fits = driver.execute_script(
            "const box = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return box.left >= 0 && box.right <= window.innerWidth && box.top >= 0 && box.bottom <= window.innerHeight;",
            dialog)
        checks.check(fits, f"{where}: the box {dialog} fits the screen")
    violations = driver.execute_async_script(AXE_SCRIPT)
    checks.check(not violations, f"{where}: axe-core finds no violation {violations}")
    driver.save_screenshot(str(shot))


def open_box(driver, opener, box_id):
    driver.execute_script("document.getElementById(arguments[0]).click();", opener)
    wait_for(driver, lambda d: d.find_element(By.ID, box_id).get_attribute("open") is not None, box_id)


def close_box(driver, box_id):
    driver.execute_script("document.getElementById(arguments[0]).close();", box_id)
    wait_for(driver, lambda d: d.find_element(By.ID, box_id).get_attribute("open") is None, f"{box_id} to close")


SCREENS = [("phone", 390, 844, 1), ("chromebook", 1024, 600, 1), ("laptop", 1366, 768, 1),
           ("laptop-200-percent", 683, 384, 2)]


def check_layouts(driver, checks, args):
    """Every screen and scheme: the page with its results and statistics, then each of its boxes."""
    axe = args.axe.read_text(encoding="utf-8")
    for scheme in ("light", "dark"):
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
        for name, width, height, scale in SCREENS:
            where = f"{name} {width}x{height} {scheme}"
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
            driver.execute_script("window.scrollTo(0, 0);")
            stem = args.shots / f"browser-{name}-{scheme}"
            check_layout(driver, checks, where, axe, f"{stem}.png")
            fits = driver.execute_script(
                "const results = document.getElementById('results-list');"
                "results.scrollTop = 0; return results.scrollHeight <= results.clientHeight;")
            checks.check(fits, f"{where}: every results line, the crossover total last, shows without scrolling")
            driver.execute_script("document.getElementById('results-list').scrollIntoView();")
            driver.save_screenshot(f"{stem}-results.png")
            driver.execute_script("document.getElementById('statistics').scrollIntoView();")
            time.sleep(0.3)  # the chart is laid out again for the new width
            check_layout(driver, checks, f"{where}, statistics", axe, f"{stem}-statistics.png")
            for opener, box in (("open-next-generation", "next-generation"), ("open-check", "check-data-file"),
                                ("open-help", "help"), ("open-about", "about")):
                open_box(driver, opener, box)
                check_layout(driver, checks, f"{where}, {box}", axe, f"{stem}-{box}.png", box)
                close_box(driver, box)
            type_into(driver, "output-file", "")
            open_box(driver, "save-results", "message-box")
            check_layout(driver, checks, f"{where}, a message box", axe, f"{stem}-message.png", "message-box")
            close_box(driver, "message-box")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": "light"}]})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1366, "height": 768, "deviceScaleFactor": 1, "mobile": False})


def check_problem_layouts(driver, checks, args):
    """A problem's own boxes on every screen and scheme: its Next Generation, the Notebook, the Answer
    dialog with an answer in every entry, and the practice check."""
    axe = args.axe.read_text(encoding="utf-8")
    choose_data_file(driver, practice_problem(args).parent / "cli-testcross.txt")
    run_experiment(driver, 50, 1)
    open_box(driver, "open-answer", "answer")
    driver.execute_script("for (const entry of document.querySelectorAll('#answer-grid input'))"
                          " entry.value = entry.classList.contains('answer-cross') ? '2' : 'Wrinkled/Wrinkled';"
                          "document.getElementById('answer-file').value = 'pat_student_answers.txt';")
    close_box(driver, "answer")
    for scheme in ("light", "dark"):
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
        for name, width, height, scale in SCREENS:
            where = f"{name} {width}x{height} {scheme}, a problem"
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
            driver.execute_script("window.scrollTo(0, 0);")
            stem = args.shots / f"browser-{name}-{scheme}-problem"
            check_layout(driver, checks, where, axe, f"{stem}.png")
            for opener, box in (("open-next-generation", "next-generation"), ("open-notebook", "notebook"),
                                ("open-answer", "answer")):
                open_box(driver, opener, box)
                check_layout(driver, checks, f"{where}, {box}", axe, f"{stem}-{box}.png", box)
                if box == "answer":
                    open_box(driver, "answer-check", "message-box")
                    check_layout(driver, checks, f"{where}, the practice check", axe, f"{stem}-check.png",
                                 "message-box")
                    close_box(driver, "message-box")
                close_box(driver, box)
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": "light"}]})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1366, "height": 768, "deviceScaleFactor": 1, "mobile": False})


def check_offline(driver, checks, url, server, args):
    """The served page keeps every file through its service worker: with the server gone it opens again,
    loads an example and breeds as the CLI does."""
    kept = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.serviceWorker.ready.then(() => done(true), () => done(false));")
    checks.check(kept, "served: the service worker is installed")
    server.shutdown()
    server.server_close()
    driver.get(url)
    wait_for(driver, lambda d: d.find_element(By.ID, "simulator").get_attribute("data-ready") == "true",
             "the page to start with the network off")
    driver.execute_script("const list = document.getElementById('example-file'); list.value = 'garden_pea.txt';"
                          "list.dispatchEvent(new Event('change'));")
    wait_for(driver, lambda d: d.find_element(By.ID, "chosen-file").text == "Chosen: garden_pea.txt", "the example")
    results = run_experiment(driver, 100, 3)
    pea = args.source_dir / "examples" / "garden_pea.txt"
    checks.check(results == cli_json(args.cli, pea, "-n", "100", "-s", "3")["resultsListing"],
                 "served, network off: the page starts from its service worker and breeds as the CLI does")


def check_every_example(driver, checks, where, args):
    """Every shipped example, whatever its inheritance mode, lists and breeds in the page as tolvane-cli
    lists and breeds it: the mode tables after the results included."""
    for example in sorted((args.source_dir / "examples").glob("*.txt")):
        driver.execute_script("const list = document.getElementById('example-file'); list.value = arguments[0];"
                              "list.dispatchEvent(new Event('change'));", example.name)
        wait_for(driver, lambda d: d.find_element(By.ID, "chosen-file").text == f"Chosen: {example.name}",
                 f"the example {example.name}")
        expected = cli_json(args.cli, example, "-n", "1000", "-s", "7")
        checks.check(list_lines(driver, "parent1-list") == expected["parent1Listing"]
                     and list_lines(driver, "gene-list") == expected["geneListing"],
                     f"{where}: the example {example.name} lists as the CLI lists it")
        if "resultsListing" not in expected:
            continue
        checks.check(run_experiment(driver, 1000, 7) == expected["resultsListing"],
                     f"{where}: the example {example.name} breeds 1000 with seed 7 as the CLI does")


def check_problem(driver, checks, where, args):
    """A student's problem file, by keyboard: it lists and breeds phenotypes only, as tolvane-cli shows the
    problem, and every command that would show what it hides says so."""
    problem = args.source_dir / "examples" / "classroom" / "problems" / "ada_lovelace.txt"
    choose_data_file(driver, problem)
    expected = cli_json(args.cli, problem)
    checks.check(all(list_lines(driver, list_id) == expected[key] for list_id, key in
                     (("gene-list", "geneListing"), ("parent1-list", "parent1Listing"),
                      ("parent2-list", "parent2Listing")))
                 and value_of(driver, "chromosome-count") == "?",
                 f"{where}: a problem file lists phenotypes only, as tolvane-cli lists the problem")
    driver.find_element(By.ID, "offspring-count").clear()
    driver.find_element(By.ID, "seed").clear()
    driver.find_element(By.ID, "offspring-count").click()
    driver.execute_script("document.getElementById('page-status').textContent = '';")
    ActionChains(driver).send_keys("200").send_keys(Keys.TAB).send_keys("1").send_keys(Keys.TAB).perform()
    checks.check(driver.switch_to.active_element.get_attribute("id") == "run-experiment",
                 f"{where}: Tab reaches Run Experiment from the entries")
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    wait_for(driver, lambda d: "Experimental Results" in d.find_element(By.ID, "page-status").text, "the problem's run")
    bred = cli_json(args.cli, problem, "-n", "200", "-s", "1")
    checks.check(list_lines(driver, "results-list") == bred["resultsListing"],
                 f"{where}: a problem's 200 offspring with seed 1 are the CLI's phenotype counts")
    # A class problem's Answer dialog offers no Check; Write Answers downloads the answer file, as
    # tolvane-cli --answer-file writes it for the same run and answer, and says nothing of what is right.
    item = subprocess.run([args.cli, str(problem), "--items"], check=True, capture_output=True,
                          text=True).stdout.splitlines()[0]
    box = open_by_keyboard(driver, "open-answer", "answer")
    checks.check(driver.find_element(By.ID, "answer-check").get_attribute("hidden") is not None
                 and focused(driver) == "answer-value-0",
                 f"{where}: a class problem's Answer dialog has no Check, the focus on the first answer")
    keys(driver, "Wrinkled/Wrinkled", Keys.TAB, "1")
    driver.execute_script("document.getElementById('answer-file').focus();")
    target = pathlib.Path(args.downloads) / "ada_answers.txt"
    if target.exists():
        target.unlink()
    keys(driver, "ada_answers.txt", Keys.ENTER)
    written = wait_for_download(args.downloads, "ada_answers.txt")
    wait_for(driver, lambda d: box.get_attribute("open") is None, "Write Answers to close the dialog")
    cli_answers = pathlib.Path(args.downloads) / "cli_ada_answers.txt"
    subprocess.run([args.cli, str(problem), "-n", "200", "-s", "1", "--answer", f"{item}=Wrinkled/Wrinkled@1",
                    "--answer-file", str(cli_answers)], check=True, capture_output=True)
    checks.check(written == cli_answers.read_bytes() and not message_shown(driver),
                 f"{where}: a class problem's answer file is tolvane-cli --answer-file's, and no check is said")
    for opener, command in (("open-check", "Check Data File"),):
        type_into(driver, "output-file", "answers.txt")
        driver.find_element(By.ID, opener).send_keys(Keys.ENTER)
        wait_for(driver, lambda d: message_shown(d), f"{command}'s refusal")
        text = driver.find_element(By.ID, "message-text").text
        checks.check(driver.find_element(By.ID, "message-caption").text == "Problem File"
                     and command in text and text.endswith("."),
                     f"{where}: {command} is refused for a problem file ({text!r})")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait_for(driver, lambda d: not message_shown(d), "the refusal to close")
    # The statistics of a problem: its phenotype tables only, as tolvane-cli --phenotypes gives them, each
    # class observed and nothing expected. (The section stays open from the runs before.)
    if not driver.find_element(By.ID, "statistics").is_displayed():
        click(driver, "open-statistics")
    wait_for(driver, lambda d: d.find_element(By.ID, "statistics").is_displayed(), "the problem's statistics")
    tables = driver.execute_script(STATISTICS_SCRIPT)
    cli_tables = cli_json(args.cli, problem, "-n", "200", "-s", "1", "--phenotypes")["phenotypeTables"]
    checks.check([(t["title"], [[name, observed] for name, observed, *_ in t["rows"]]) for t in tables]
                 == [(t["title"], [[c["name"], str(c["observed"])] for c in t["classes"]]) for t in cli_tables]
                 and all(expected == "-" for t in tables for _, _, expected, *_ in t["rows"]),
                 f"{where}: a problem's statistics are tolvane-cli's phenotype tables, nothing expected")
    checks.check(all(t["expectedRects"] == 0 and t["legend"] == ["Observed"] and t["bars"] == len(t["rows"])
                     and "expected" not in t["description"] for t in tables),
                 f"{where}: a problem's charts show the observed counts alone, and their legends name nothing else")
    driver.execute_script("document.getElementById('statistics').scrollIntoView();")
    driver.save_screenshot(str(args.shots / f"browser-{where}-problem-statistics.png"))
    # A data file again: the statistics follow every run from here.
    choose_data_file(driver, args.source_dir / "examples" / "garden_pea.txt")
    if not driver.find_element(By.ID, "statistics").is_displayed():
        click(driver, "open-statistics")
    wait_for(driver, lambda d: d.find_element(By.ID, "statistics").is_displayed(), "the statistics to open")


# Whatever could show a hidden genotype of the practice problem (its genes' symbols are Q and Z): any
# allele pair, any strand text, a genotype class word or a shown symbol.
HIDDEN_WORDS = ["QQ", "Qq", "qQ", "qq", "ZZ", "Zz", "zZ", "zz", "Q Z", "q z", "Q z", "q Z", "Z Q", "z q",
                "(Q)", "(q)", "(Z)", "(z)", "Homozygous", "Heterozygous", "<STRAND1>", "<DOMINANT_SYMBOL>"]

# Everything the page shows: its text, every entry's and listing's value, every choice list's lines.
SHOWN_SCRIPT = """
const parts = [document.body.innerText];
for (const entry of document.querySelectorAll('input, textarea')) parts.push(entry.value || '');
for (const option of document.querySelectorAll('option')) parts.push(option.textContent);
return parts.join('\\n');
"""


def practice_problem(args):
    """A practice problem drawn by tolvane-cli --make-class from the test cross template, made once."""
    if getattr(args, "practice", None):
        return args.practice
    folder = args.downloads.parent / "practice"
    folder.mkdir(exist_ok=True)
    template = (args.source_dir / "tests" / "fixtures" / "problems_test_cross_template.txt").read_text()
    (folder / "template.txt").write_text(template.replace("</PROBLEM>", "<PROBLEM_PRACTICE>\nyes\n</PROBLEM>"))
    (folder / "class.txt").write_text("Pat Student\n")
    subprocess.run([args.cli, "--make-class", "template.txt", "--class-list", "class.txt", "--out", "problems",
                    "--key", "key.txt", "-s", "5"], check=True, capture_output=True, cwd=folder)
    args.practice = folder / "problems" / "pat_student.txt"
    return args.practice


def cli_run(args, folder, *options):
    return subprocess.run([args.cli, *options], check=True, capture_output=True, cwd=folder)


def keys(driver, *sequence):
    chain = ActionChains(driver)
    for key in sequence:
        chain.send_keys(key)
    chain.perform()


def focused(driver):
    return driver.switch_to.active_element.get_attribute("id")


def open_by_keyboard(driver, opener, box_id):
    driver.execute_script("document.getElementById(arguments[0]).focus();", opener)
    keys(driver, Keys.ENTER)
    return wait_for(driver, lambda d: d.find_element(By.ID, box_id) if
                    d.find_element(By.ID, box_id).get_attribute("open") is not None else None, box_id)


def breed_by_keyboard(driver, count, seed):
    driver.execute_script("document.getElementById('page-status').textContent = '';"
                          "for (const id of ['offspring-count', 'seed']) document.getElementById(id).value = '';"
                          "document.getElementById('offspring-count').focus();")
    keys(driver, str(count), Keys.TAB, str(seed), Keys.TAB, Keys.ENTER)
    wait_for(driver, lambda d: "Experimental Results" in d.find_element(By.ID, "page-status").text, "the results")
    return list_lines(driver, "results-list")


def right_answers(args, folder, next_file, items):
    """Answers for every item, the dominance items right (tolvane-cli's practice check says which
    allele is), each naming the test cross; as ITEM=VALUE@CROSS options."""
    answers = {}
    for item in items:
        if item.startswith("linkage"):
            answers[item] = "unlinked"
        elif item.startswith("dominant"):
            answers[item] = "Smooth" if "shape" in item else "Yellow"
        else:
            answers[item] = "Smooth/Wrinkled" if "shape" in item else "Yellow/Green"
    for item in [i for i in items if i.startswith("dominant")]:
        run = cli_run(args, folder, next_file.name, "--answer", f"{item}={answers[item]}@2", "--answer-file",
                      "probe.txt", "--json")
        if f"{item}: not right" in json.loads(run.stdout)["practiceCheck"]:
            answers[item] = {"Smooth": "Wrinkled", "Yellow": "Green"}[answers[item]]
    return answers


def check_problem_by_keyboard(driver, checks, where, args, downloads):
    """A practice problem taken end to end by keyboard: opened, bred, crossed with the tester through Next
    Generation, bred again, its notebook read, answered and checked, the answer file downloaded; the
    counts, the next generation's file and the answer file are tolvane-cli's for the same file, seeds and
    answers, and nothing the page shows or downloads holds a hidden genotype."""
    problem = practice_problem(args)
    folder = problem.parent
    shown = []
    choose_data_file(driver, problem)
    shown.append(driver.execute_script(SHOWN_SCRIPT))
    checks.check(not driver.find_element(By.ID, "open-answer").get_attribute("hidden")
                 and not driver.find_element(By.ID, "open-notebook").get_attribute("hidden"),
                 f"{where}: a problem file offers Notebook... and Answer...")
    results = breed_by_keyboard(driver, 200, 3)
    checks.check(results == cli_json(args.cli, problem, "-n", "200", "-s", "3")["resultsListing"],
                 f"{where}: the practice problem's 200 offspring with seed 3 are the CLI's phenotype counts")

    # Next Generation: offspring 1 and the tester are chosen at first; a name, then Enter.
    box = open_by_keyboard(driver, "open-next-generation", "next-generation")
    cli_view = cli_json(args.cli, problem, "-n", "200", "-s", "3", "--genotypes")
    known = cli_view["problem"]["known"]
    parent2 = list_lines(driver, "next-parent2")
    checks.check(all(rows[2:2 + len(known)] == known and rows[2 + len(known):] == cli_view["offspring"]
                     for rows in (list_lines(driver, "next-parent1"), parent2)),
                 f"{where}: a problem's parent lists are by phenotype, the known organisms in both, as the "
                 f"CLI lists them ({parent2[:4]})")
    selected = driver.execute_script(
        "return ['next-parent1', 'next-parent2'].map((id) => document.getElementById(id).value);")
    checks.check(selected[0].startswith("1: ") and selected[1].startswith("Tester ("),
                 f"{where}: offspring 1 and the tester are chosen at first ({selected})")
    shown.append(driver.execute_script(SHOWN_SCRIPT))
    target = pathlib.Path(downloads) / "testcross.txt"
    if target.exists():
        target.unlink()
    keys(driver, Keys.TAB, Keys.TAB, "testcross.txt")
    checks.check(focused(driver) == "new-data-file", f"{where}: Tab reaches New Data File ({focused(driver)})")
    driver.save_screenshot(str(args.shots / f"browser-{where}-problem-next-generation.png"))
    keys(driver, Keys.ENTER)
    written = wait_for_download(downloads, "testcross.txt")
    wait_for(driver, lambda d: box.get_attribute("open") is None, "the dialog to close")
    wait_for(driver, lambda d: d.find_element(By.ID, "chosen-file").text == "Chosen: testcross.txt",
             "testcross.txt to load")
    cli_run(args, folder, problem.name, "-n", "200", "-s", "3", "--cross", "1,tester", "--cross-file",
            "cli-testcross.txt")
    cli_next = folder / "cli-testcross.txt"
    checks.check(written == cli_next.read_bytes(),
                 f"{where}: the downloaded next generation is tolvane-cli --cross 1,tester's problem file, "
                 "byte for byte")
    results = breed_by_keyboard(driver, 300, 4)
    checks.check(results == cli_json(args.cli, cli_next, "-n", "300", "-s", "4")["resultsListing"],
                 f"{where}: the test cross of 300 with seed 4 gives the CLI's phenotype counts")
    shown.append(driver.execute_script(SHOWN_SCRIPT))

    # The notebook: both crosses in order, with their parents, counts and seeds.
    box = open_by_keyboard(driver, "open-notebook", "notebook")
    crosses = driver.execute_script(
        "return Array.from(document.querySelectorAll('#notebook-crosses > li'), (li) => ["
        "li.querySelector('h3').textContent, ...Array.from(li.querySelectorAll('dd'), (dd) => dd.querySelector('ul')"
        " ? Array.from(dd.querySelectorAll('li'), (x) => x.textContent) : dd.textContent)]);")
    first = cli_json(args.cli, problem, "-n", "200", "-s", "3")["resultsListing"]
    checks.check(crosses == [["Cross 1", "parent 1", "parent 2", "200", "3", first[1:]],
                             ["Cross 2", "cross 1 offspring 1", "tester", "300", "4", results[1:]]],
                 f"{where}: the notebook holds both crosses in order, parents, count, seed and counts ({crosses})")
    copied = driver.execute_script("return document.getElementById('copy-notebook').dataset.text;")
    expected_copy = "".join(f"Cross {n}: {p1} x {p2}, {count} offspring, seed {seed}\n"
                            + "".join(f"    {line}\n" for line in lines)
                            for n, p1, p2, count, seed, lines in
                            ((1, "parent 1", "parent 2", 200, 3, first[1:]),
                             (2, "cross 1 offspring 1", "tester", 300, 4, results[1:])))
    checks.check(copied == expected_copy, f"{where}: the notebook's Copy All holds every cross as text ({copied!r})")
    shown.append(driver.execute_script(SHOWN_SCRIPT))
    driver.save_screenshot(str(args.shots / f"browser-{where}-problem-notebook.png"))
    keys(driver, Keys.ESCAPE)
    wait_for(driver, lambda d: box.get_attribute("open") is None, "the notebook to close")
    checks.check(focused(driver) == "open-notebook", f"{where}: the focus is back on Notebook... ({focused(driver)})")

    # Answer...: every item, typed by keyboard with the cross that shows it; Check, then Write Answers.
    items = cli_run(args, folder, cli_next.name, "--items").stdout.decode().splitlines()
    answers = right_answers(args, folder, cli_next, items)
    box = open_by_keyboard(driver, "open-answer", "answer")
    labels = [label.text for label in driver.find_elements(By.CSS_SELECTOR, "#answer-grid label")]
    checks.check(labels == items, f"{where}: the Answer dialog asks every hidden item, as --items lists them")
    role, name = accessible(driver, "#answer-cross-0")
    checks.check(name == f"Cross {items[0]}", f"{where}: a screen reader names each cross entry ({name!r})")
    for item in items:
        keys(driver, answers[item], Keys.TAB, "2", Keys.TAB)
    keys(driver, "answers.txt", Keys.TAB)
    checks.check(focused(driver) == "answer-notebook", f"{where}: Tab reaches Notebook... after the answer file")
    # The notebook opens over the Answer dialog, to look up the crosses to name, and hands the focus back.
    keys(driver, Keys.ENTER)
    notebook = wait_for(driver, lambda d: d.find_element(By.ID, "notebook") if
                        d.find_element(By.ID, "notebook").get_attribute("open") is not None else None, "the notebook")
    keys(driver, Keys.ESCAPE)
    wait_for(driver, lambda d: notebook.get_attribute("open") is None, "the notebook to close")
    checks.check(box.get_attribute("open") is not None and focused(driver) == "answer-notebook",
                 f"{where}: the notebook opens from the Answer dialog and closes back to it")
    keys(driver, Keys.TAB)
    checks.check(focused(driver) == "answer-check", f"{where}: Tab reaches Check after Notebook...")
    driver.save_screenshot(str(args.shots / f"browser-{where}-problem-answer.png"))
    options = [option for item in items for option in ("--answer", f"{item}={answers[item]}@2")]
    cli_answers = json.loads(cli_run(args, folder, cli_next.name, "-n", "300", "-s", "4", *options,
                                     "--answer-file", "cli-answers.txt", "--json").stdout)
    said = "\n".join(["Practice check:"] + cli_answers["practiceCheck"])
    keys(driver, Keys.ENTER)
    dismiss_message(driver, checks, said, "Practice Check", f"{where}, the practice check",
                    shot=args.shots / f"browser-{where}-problem-practice-check.png")
    checks.check(any(line.endswith(": right") for line in cli_answers["practiceCheck"]),
                 f"{where}: the practice check says which answers are right ({cli_answers['practiceCheck']})")
    checks.check(box.get_attribute("open") is not None and focused(driver) == "answer-check",
                 f"{where}: after the check the Answer dialog stays, the focus on Check")
    target = pathlib.Path(downloads) / "answers.txt"
    if target.exists():
        target.unlink()
    keys(driver, Keys.TAB, Keys.ENTER)
    written_answers = wait_for_download(downloads, "answers.txt")
    dismiss_message(driver, checks, said, "Practice Check", f"{where}, Write Answers' practice check")
    checks.check(box.get_attribute("open") is None, f"{where}: Write Answers closes the dialog")
    checks.check(written_answers == (folder / "cli-answers.txt").read_bytes(),
                 f"{where}: the downloaded answer file is tolvane-cli --answer-file's, byte for byte")
    checks.check(driver.find_element(By.ID, "page-status").text == "Answers saved as answers.txt.",
                 f"{where}: the status line names the answer file")
    shown.append(driver.execute_script(SHOWN_SCRIPT))
    everything = "\n".join(shown) + written.decode("latin-1") + written_answers.decode("latin-1")
    found = [word for word in HIDDEN_WORDS if word in everything]
    checks.check(not found, f"{where}: nothing the page shows or downloads for a problem holds a hidden genotype {found}")
    # The search finds them where they are shown: the problem's true model from the key, loaded as the
    # data file it is.
    model = []
    for line in (folder.parent / "key.txt").read_text().splitlines()[1:]:
        if model and not line.startswith("|"):
            break
        if line.startswith("|"):
            model.append(line[1:])
    (folder / "model.txt").write_text("\n".join(model) + "\n")
    choose_data_file(driver, folder / "model.txt")
    leaked = [word for word in HIDDEN_WORDS if word in driver.execute_script(SHOWN_SCRIPT)]
    checks.check(len(leaked) > 3, f"{where}: the search finds the genotypes in the model's own listings {leaked}")


def check_size(site, checks):
    zipped = sum(len(gzip.compress(path.read_bytes(), 9)) for path in site.iterdir())
    checks.check(zipped < 1 << 20, f"the site is under 1 MB gzipped ({zipped} bytes)")


def check_start_time(driver, url):
    """How long the page takes to be ready on a CPU four times slower; said, not judged (a benchmark's
    matter, not a test's)."""
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    driver.get(url)
    wait_for(driver, lambda d: d.find_element(By.ID, "simulator").get_attribute("data-ready") == "true", "ready")
    ready = driver.execute_script("return performance.getEntriesByName('tolvane-ready')[0].startTime;")
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    print(f"note  ready {ready / 1000:.2f} s after the navigation at a 4x slower CPU (at most; the goal is 1 s)")


def browser_errors(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def exercise_page(driver, url, where, args, checks, downloads):
    examples = args.source_dir / "examples"
    pea = examples / "garden_pea.txt"
    true_breeding = args.source_dir / "tests" / "fixtures" / "web_true_breeding.txt"

    driver.get(url)
    wait_for(driver, lambda d: d.find_element(By.ID, "simulator").get_attribute("data-ready") == "true",
             f"the module to start ({where})")
    checks.check(driver.title == "Orvic Genetics Simulator", f"{where}: the window's title")
    check_labels_and_buttons(driver, checks, where)
    check_screen_reader_names(driver, checks, where)
    check_tab_order(driver, checks, where)

    # Nothing chosen yet: the window's failure text, and the page goes on.
    click(driver, "initialize-simulation")
    dismiss_message(driver, checks, "Failed to open data file.", "Data File Failure", f"{where}, no file")
    click(driver, "run-experiment")
    dismiss_message(driver, checks, "You must enter the number of offspring (1-1000).",
                    "Invalid Offspring Count", f"{where}, no count")
    type_into(driver, "offspring-count", "5")
    click(driver, "run-experiment")
    dismiss_message(driver, checks, "You must initialize the simulation before running an experiment.",
                    "Simulation Not Initialized", f"{where}, nothing loaded")
    click(driver, "open-next-generation")
    dismiss_message(driver, checks, "You must run an experiment before breeding the next generation.",
                    "No Offspring", f"{where}, no offspring for a next generation")
    type_into(driver, "output-file", "early.txt")
    click(driver, "save-results")
    dismiss_message(driver, checks, "There is nothing to save yet: run an experiment first, then save its results.",
                    "Nothing To Save", f"{where}, Save Results before anything was bred")
    click(driver, "open-check")
    dismiss_message(driver, checks, "You must initialize the simulation before checking the data file.",
                    "Simulation Not Initialized", f"{where}, Check Data File before a load")

    choose_data_file(driver, pea)
    expected = cli_json(args.cli, pea)
    checks.check(value_of(driver, "scientific-name") == expected["scientificName"]
                 and value_of(driver, "common-name") == expected["commonName"]
                 and value_of(driver, "chromosome-count") == str(expected["chromosomeCount"]),
                 f"{where}: the organism's three boxes as the CLI gives them")
    for list_id, key in (("gene-list", "geneListing"), ("parent1-list", "parent1Listing"),
                         ("parent2-list", "parent2Listing")):
        checks.check(list_lines(driver, list_id) == expected[key], f"{where}: {list_id} lines as the CLI's")
        checks.check(shows_blanks(driver, list_id), f"{where}: {list_id} shows each line with its blanks")

    # A count read as another number than it shows says so beside its box; what is read stays.
    type_into(driver, "offspring-count", "1,000")
    checks.check(driver.find_element(By.ID, "offspring-count-note").text == "read as 1",
                 f"{where}: '1,000' is said to be read as 1 beside the box")
    type_into(driver, "offspring-count", "1000")
    checks.check(driver.find_element(By.ID, "offspring-count-note").text == "",
                 f"{where}: '1000' needs no note")
    type_into(driver, "seed", "12 34")
    checks.check(driver.find_element(By.ID, "seed-note").text.startswith("no seed:"),
                 f"{where}: a seed entry that holds no seed says so beside the box")
    type_into(driver, "seed", "")
    for count in ("0", "1001", "-3", "abc"):
        type_into(driver, "offspring-count", count)
        click(driver, "run-experiment")
        dismiss_message(driver, checks, "You must enter the number of offspring (1-1000).",
                        "Invalid Offspring Count", f"{where}, count {count!r}")
    type_into(driver, "offspring-count", "10")
    type_into(driver, "seed", "4294967296")
    click(driver, "run-experiment")
    dismiss_message(driver, checks, "You must enter a seed from 0 to 4294967295, or leave it empty.",
                    "Invalid Seed", f"{where}, seed too large")

    results = run_experiment(driver, 1000, 1)
    bred = cli_json(args.cli, pea, "-n", "1000", "-s", "1")
    checks.check(len(results) == len(bred["resultsListing"]), f"{where}: as many results lines as the CLI's")
    checks.check(results == bred["resultsListing"],
                 f"{where}: 1000 offspring with seed 1 give the CLI's results lines")
    checks.check(run_experiment(driver, 1000, 1) == results, f"{where}: the same seed breeds the same again")
    one = run_experiment(driver, "1,000", 1)
    checks.check(sum(int(one[i].split()[0]) for i in (1, 2, 3)) == 1, f"{where}: '1,000' breeds 1, as the window reads it")
    unseeded = run_experiment(driver, "  12 offspring", None)
    checks.check(sum(int(unseeded[i].split()[0]) for i in (1, 2, 3)) == 12,
                 f"{where}: '  12 offspring' breeds 12, as the window reads it")

    run_experiment(driver, 1000, 1)
    type_into(driver, "output-file", "")
    click(driver, "save-results")
    dismiss_message(driver, checks, "You must enter a file name for saving data.", "Invalid File Name",
                    f"{where}, no report name")
    report = save_report(driver, downloads, "garden_pea_report.txt")
    checks.check(report == cli_report(args.cli, pea, 1000, 1, downloads),
                 f"{where}: the downloaded report is the CLI's -o, byte for byte")
    status = driver.find_element(By.ID, "page-status").text
    checks.check(status == "Results saved as garden_pea_report.txt.",
                 f"{where}: the status line names the file as it was saved ({status!r})")
    check_results_copy(driver, checks, where)
    check_help_and_about(driver, checks, where, args)
    checks.check(b"\r" not in report and report.endswith(b"crossover gene.\n"),
                 f"{where}: the report has LF line ends")

    check_statistics(driver, checks, where, args, pea, 1000, 1)
    screenshot(driver, args.shots / f"browser-{where}-1366x768.png", 1366, 768, 1)
    check_fits(driver, checks, f"{where} at 1366x768")
    # 200% zoom on the same screen: half the CSS pixels, each drawn twice as large.
    screenshot(driver, args.shots / f"browser-{where}-200-percent.png", 683, 384, 2)
    check_fits(driver, checks, f"{where} at 200% zoom")
    screenshot(driver, args.shots / f"browser-{where}-1366x768.png", 1366, 768, 1)

    # The shipped example, chosen from the list with the keyboard: the arrows and letters move through
    # the list without loading what they pass; Enter loads the example; a load empties the results.
    examples = driver.find_element(By.ID, "example-file")
    examples.send_keys(Keys.DOWN)
    examples.send_keys(Keys.DOWN)
    examples.send_keys("garden")
    time.sleep(0.3)
    checks.check(driver.find_element(By.ID, "chosen-file").text == "Chosen: garden_pea.txt"
                 and list_lines(driver, "results-list") != [],
                 f"{where}: moving through the Example list with the keys loads nothing on the way")
    examples.send_keys(Keys.ENTER)
    wait_for(driver, lambda d: list_lines(d, "results-list") == [], "Enter to load the example")
    checks.check(list_lines(driver, "parent2-list") == expected["parent2Listing"],
                 f"{where}: the shipped example lists as the CLI's")
    checks.check(list_lines(driver, "results-list") == [], f"{where}: a load empties the results")

    # A file dropped on the data file box.
    mismatched = args.source_dir / "tests" / "fixtures" / "ui_mismatched_parents.txt"
    drop_file(driver, mismatched)
    wait_for(driver, lambda d: d.find_element(By.ID, "chosen-file").text == f"Chosen: {mismatched.name}",
             "the dropped file to be chosen")
    checks.check(list_lines(driver, "gene-list") == cli_json(args.cli, mismatched)["geneListing"],
                 f"{where}: a dropped file lists as the CLI's")
    type_into(driver, "offspring-count", "10")
    type_into(driver, "seed", "")
    click(driver, "run-experiment")
    dismiss_message(driver, checks, "The parents' chromosomes do not match. Check the data file.",
                    "Invalid Parents", f"{where}, mismatched parents",
                    shot=args.shots / f"browser-{where}-message.png")

    # A file larger than any data file does not open, and says so with the limit; nor does a file that
    # is plainly no data file. The experiment loaded before stays.
    drop_blank_file(driver, "huge.txt", (64 << 20) + 1)
    dismiss_message(driver, checks, "Failed to open data file: it is larger than 64 MiB, the most a data file "
                    "may hold.", "Data File Failure", f"{where}, a huge file")
    check_no_data_files(driver, checks, where, downloads)
    checks.check(driver.find_element(By.ID, "chosen-file").text == f"Chosen: {mismatched.name}"
                 and list_lines(driver, "gene-list") == cli_json(args.cli, mismatched)["geneListing"],
                 f"{where}: after a file that does not open, the loaded one stays")
    check_loaded_with_errors(driver, checks, where, args, downloads)

    # A UTF-8 genus beside a Latin-1 species: each shown in its own encoding, as the window and the CLI do.
    mixed = args.source_dir / "tests" / "fixtures" / "cli_long_utf8_names.txt"
    choose_data_file(driver, mixed)
    checks.check(value_of(driver, "scientific-name") == cli_json(args.cli, mixed)["scientificName"],
                 f"{where}: a UTF-8 genus and a Latin-1 species are named as the CLI names them")
    run_experiment(driver, 10, 1)
    summary = driver.find_element(By.ID, "statistics-summary").text
    checks.check(summary.startswith("The latest run: 10 offspring of P\u00edsum sat\u00edvum ("),
                 f"{where}: the statistics name the organism as the boxes do: {summary!r}")

    # Offspring that do not depend on the draws: results and report must match the CLI's now.
    choose_data_file(driver, true_breeding)
    results = run_experiment(driver, 10, 5)
    bred = cli_json(args.cli, true_breeding, "-n", "10", "-s", "5")
    checks.check(results == bred["resultsListing"], f"{where}: true-breeding parents, results as the CLI's")
    report = save_report(driver, downloads, "true_breeding_report.txt")
    checks.check(report == cli_report(args.cli, true_breeding, 10, 5, downloads),
                 f"{where}: true-breeding parents, the report is the CLI's -o, byte for byte")

    check_every_example(driver, checks, where, args)
    check_problem(driver, checks, where, args)
    check_problem_by_keyboard(driver, checks, where, args, downloads)
    f2 = check_next_generation(driver, checks, where, args, downloads)
    tables = driver.execute_script(STATISTICS_SCRIPT)
    checks.check(statistics_lines(tables) == cli_statistics_lines(args.cli, f2, 1000, 2),
                 f"{where}: the open Statistics section follows the F2's run")

    errors = browser_errors(driver)
    checks.check(not errors, f"{where}: no error in the browser's console {errors}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--single-file", type=pathlib.Path, required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--source-dir", type=pathlib.Path, required=True)
    parser.add_argument("--shots", type=pathlib.Path, required=True)
    parser.add_argument("--axe", type=pathlib.Path, required=True, help="axe-core's axe.min.js")
    args = parser.parse_args()
    args.source_dir = args.source_dir.resolve()
    args.cli = str(pathlib.Path(args.cli).resolve())
    args.shots.mkdir(parents=True, exist_ok=True)
    args.downloads = None

    checks = Failures()
    with tempfile.TemporaryDirectory(prefix="tolvane-browser-") as scratch:
        scratch = pathlib.Path(scratch)
        downloads = scratch / "downloads"
        downloads.mkdir()
        args.downloads = downloads
        driver = start_browser(scratch / "profile", downloads)
        try:
            check_size(args.site, checks)
            with served(args.site) as (url, server):
                exercise_page(driver, url, "served", args, checks, downloads)
                check_layouts(driver, checks, args)
                check_problem_layouts(driver, checks, args)
                check_start_time(driver, url)
                check_offline(driver, checks, url, server, args)
            exercise_page(driver, args.single_file.resolve().as_uri(), "single-file", args, checks, downloads)
        finally:
            driver.quit()

    if checks.failed:
        print(f"{len(checks.failed)} checks failed")
        return 1
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
