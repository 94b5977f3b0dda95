"""The page as a user meets it, in headless Chromium: Enter calculates and gives the window's
lines, sizes paste as the window reads them, the advice arrives from the worker and a changed
input drops it, the floor sheet prints on one A4 page, no request leaves the site, and a broken
stored state or stowly.ini is reported without touching the inputs. Every download tells the
load on the screen; a refused input is named and marked; keyboard, screen reader, contrast
(with axe-core), small screens and the console are checked.

  page_test.py <site> <stowly-cli> <report schema> [-k word]
"""

import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import base64

import jsonschema

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import Browser, site_url

SITE, CLI, SCHEMA = sys.argv[1], sys.argv[2], sys.argv[3]
SEARCHING = "Ищу лучшую схему слоя…"
STORED_UNREADABLE = "Сохранённые в браузере данные не прочитаны и не изменены: "
INI_UNREADABLE = "Файл stowly.ini не прочитан, данные не изменены: "


def cli_json(*args):
    out = subprocess.run([CLI, *args, "--json"], capture_output=True, text=True,
                         env=dict(os.environ, LC_ALL="C.UTF-8"), check=True).stdout
    return json.loads(out)


def window_lines(report):
    """The window's result lines among the report's text block: the total, the layers, the
    overhangs and, for an order, the pallets."""
    text = report["textLines"]
    return text[:3] + [line for line in text if line.startswith("Количество поддонов")]


class Page:
    def __init__(self, browser):
        self.browser = browser
        self.driver = browser.driver

    def open(self, url=None):
        # Through a blank page, so that an address differing only after "#" loads anew.
        self.driver.get("about:blank")
        self.driver.get(url or site_url(SITE))
        self.wait(lambda d: d.execute_script("return document.body.dataset.ready === '1'"))

    def wait(self, condition, timeout=20):
        return WebDriverWait(self.driver, timeout).until(condition)

    def field(self, id):
        return self.driver.find_element(By.ID, id)

    def type(self, id, text):
        element = self.field(id)
        element.clear()
        element.send_keys(text)

    def lines(self, id):
        return self.driver.execute_script(
            "return Array.from(document.getElementById(arguments[0]).children,"
            " (e) => e.textContent)", id)

    def message(self):
        return self.driver.execute_script(
            "const m = document.getElementById('message'); return m.hidden ? '' : m.textContent")

    def calculated(self):
        return self.driver.execute_script(
            "return document.getElementById('result-lines').children.length > 0 &&"
            " document.getElementById('outdated').hidden")

    def value(self, id):
        return self.field(id).get_attribute("value")

    def paste(self, id, text):
        """Pastes text into the field; whether the page took the paste from the field."""
        return self.driver.execute_script("""
            const data = new DataTransfer();
            data.setData('text/plain', arguments[1]);
            const event = new ClipboardEvent('paste',
              {clipboardData: data, bubbles: true, cancelable: true});
            document.getElementById(arguments[0]).dispatchEvent(event);
            return event.defaultPrevented;""", id, text)

    def open_weights(self):
        self.driver.execute_script("document.getElementById('weights-group').open = true")

    def downloaded(self, folder, suffix):
        """The file of that suffix the page saved into the folder, once it is whole."""
        def arrived(driver):
            names = [n for n in os.listdir(folder) if n.endswith(suffix)]
            return os.path.join(folder, names[0]) if names else False
        path = self.wait(arrived)
        self.wait(lambda d: os.path.getsize(path) > 0)
        time.sleep(0.5)
        return path

    def advice(self):
        self.wait(lambda d: self.lines("advice-lines") not in ([], [SEARCHING]))
        return self.lines("advice-lines")


def check(condition, what):
    if not condition:
        raise AssertionError(what)


# ---- the tests, each on a fresh page

def test_enter_gives_the_windows_lines(page):
    cases = [
        (("600", "400", "300", ""), ["600x400x300"]),
        (("410", "310", "100", "1000"), ["410x310x100", "--bundles", "1000"]),
        (("1200", "1000", "500", ""), ["1200x1000x500"]),
        (("90", "60", "45", "77"), ["90x60x45", "--bundles", "77"]),
    ]
    page.open()
    for (length, width, height, count), args in cases:
        for id, value in zip(("bundle-length", "bundle-width", "bundle-height", "bundle-count"),
                             (length, width, height, count)):
            page.type(id, value)
        check(not page.calculated(), "the results are marked stale after a change")
        page.field("bundle-count" if count else "bundle-height").send_keys(Keys.ENTER)
        page.wait(lambda d: page.calculated())
        expected = window_lines(cli_json(*args))
        check(page.lines("result-lines") == expected,
              f"{args}: {page.lines('result-lines')} against {expected}")
        check(page.driver.find_element(By.CSS_SELECTOR, "#picture svg") is not None,
              "the picture is shown")


def test_bad_input_gets_the_windows_error_and_the_page_goes_on(page):
    page.open()
    page.type("bundle-length", "6x0")
    page.type("bundle-width", "400")
    page.type("bundle-height", "300")
    page.field("bundle-height").send_keys(Keys.ENTER)
    page.wait(lambda d: page.message() != "")
    check("6x0" in page.message(), "the error names the text typed: " + page.message())
    check(page.lines("result-lines") == [], "no figures for a size that does not read")
    page.type("bundle-length", "600")
    page.field("bundle-length").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated())
    check(page.message() == "", "the error goes with a good calculation")


def test_paste_fills_the_group(page):
    page.open()
    cases = [
        ("bundle-width", "60 см х 40 см х 30 см", ("bundle-length", "bundle-width", "bundle-height"),
         ["600", "400", "300"]),
        ("box-height", "410 x 310,5 x 100", ("box-length", "box-width", "box-height"),
         ["410", "310,5", "100"]),
    ]
    for target, text, ids, expected in cases:
        page.driver.execute_script("""
            const data = new DataTransfer();
            data.setData('text/plain', arguments[1]);
            document.getElementById(arguments[0]).dispatchEvent(new ClipboardEvent('paste',
              {clipboardData: data, bubbles: true, cancelable: true}));""", target, text)
        page.wait(lambda d: [page.field(id).get_attribute("value") for id in ids] == expected)


def test_the_advice_arrives_and_shows_the_best_layer(page):
    page.open(site_url(SITE) + "#410x310x100")
    page.wait(lambda d: page.calculated())
    expected = cli_json("410x310x100", "--advice")
    check(page.advice() == expected["adviceLines"], f"{page.lines('advice-lines')}")
    best = page.field("show-best")
    page.wait(lambda d: best.is_enabled())
    before = page.driver.find_element(By.CSS_SELECTOR, "#picture svg").get_attribute("outerHTML")
    best.click()
    after = page.driver.find_element(By.CSS_SELECTOR, "#picture svg").get_attribute("outerHTML")
    check(before != after, "Лучшая схема shows another picture")
    check(page.lines("result-lines")[0] != window_lines(expected)[0],
          "the lines tell the best layer")


def test_the_advice_leaves_the_picture_in_place(page):
    # A large load's picture costs the browser as much as the calculation: the advice coming
    # must not put the same picture in again.
    page.open()
    page.driver.execute_script("""
        window.picturesPut = 0;
        new MutationObserver((records) => {
          window.picturesPut += records.filter((r) => r.addedNodes.length > 0).length;
        }).observe(document.getElementById('picture'), { childList: true });""")
    for id, value in zip(("bundle-length", "bundle-width", "bundle-height"), ("410", "310", "100")):
        page.type(id, value)
    page.field("bundle-height").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated())
    page.advice()
    check(page.driver.execute_script("return window.picturesPut") == 1,
          "the picture was put in once")


def test_a_changed_input_drops_the_search(page):
    page.open()
    for id, value in (("bundle-length", "410"), ("bundle-width", "310"), ("bundle-height", "100")):
        page.type(id, value)
    # The input changes while the worker searches: its answer belongs to other inputs.
    page.driver.execute_script("""
        document.getElementById('calculate').click();
        setTimeout(() => {
          const field = document.getElementById('bundle-count');
          field.value = '5';
          field.dispatchEvent(new Event('input', {bubbles: true}));
        }, 0);""")
    page.wait(lambda d: page.lines("result-lines") != [])
    time.sleep(3)
    check(page.lines("advice-lines") == [SEARCHING], f"dropped: {page.lines('advice-lines')}")
    # A new calculation gets its own advice.
    page.field("bundle-count").send_keys(Keys.ENTER)
    check(page.advice() == cli_json("410x310x100", "--bundles", "5", "--advice")["adviceLines"],
          "the new calculation's advice")


def test_the_floor_sheet_prints_on_one_a4_page(page):
    page.open(site_url(SITE) + "#410x310x100")
    page.type("bundle-count", "1000")
    page.field("bundle-count").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated())
    page.advice()
    for id in ("show-plan", "alternate"):
        page.field(id).click()
    pdf = page.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True,
                                                          "printBackground": True})
    with tempfile.NamedTemporaryFile(suffix=".pdf") as file:
        file.write(base64.b64decode(pdf["data"]))
        file.flush()
        info = subprocess.run(["pdfinfo", file.name], capture_output=True, text=True,
                              check=True).stdout
        text = subprocess.run(["pdftotext", file.name, "-"], capture_output=True, text=True,
                              check=True).stdout
    fields = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)
    check(fields["Pages"].strip() == "1", "one page: " + fields["Pages"])
    width, height = (float(v) for v in fields["Page size"].split("pts")[0].split("x"))
    check(abs(width - 595.3) < 1.5 and abs(height - 841.9) < 1.5, "A4: " + fields["Page size"])
    check("Всего в укладке 90 пачек." in text, "the result lines are on the sheet")
    check("Лучшая схема слоя" in text, "the advice is on the sheet")
    # A changed field: the sheet no longer tells the fields, and says so instead.
    page.type("bundle-count", "999")
    pdf = page.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})
    with tempfile.NamedTemporaryFile(suffix=".pdf") as file:
        file.write(base64.b64decode(pdf["data"]))
        file.flush()
        text = subprocess.run(["pdftotext", file.name, "-"], capture_output=True, text=True,
                              check=True).stdout
    check("Всего в укладке" not in text and "Нажмите «Расчет»" in " ".join(text.split()),
          "a stale sheet is refused: " + text)
    page.field("download-svg").click()
    page.wait(lambda d: "Нажмите «Расчет»" in page.message())


def test_no_request_leaves_the_site(page):
    site = os.path.abspath(SITE)
    page.browser.requests()
    page.open(site_url(SITE) + "#410x310x100")
    page.advice()
    for id in ("show-plan", "alternate", "show-best"):
        page.field(id).click()
    requests = page.browser.requests()
    check(requests, "the log holds the page's own requests")
    foreign = [url for url in requests if not (url.startswith("file://" + site + "/")
                                               or url.startswith(("data:", "blob:")))]
    check(not foreign, f"requests outside the site: {foreign}")

    # The same from a static server.
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        origin = f"http://127.0.0.1:{server.server_address[1]}/"
        page.open(origin + "index.html#600x400x300")
        page.advice()
        requests = page.browser.requests()
        foreign = [url for url in requests if not url.startswith((origin, "data:", "blob:"))]
        check(requests and not foreign, f"requests outside the site: {foreign}")
    finally:
        server.shutdown()


def test_a_broken_stored_state_is_reported_and_left_alone(page):
    page.open()
    cases = ["{broken", "[1, 2]", '{"fields": {"pallet-length": 7}}']
    for stored in cases:
        page.driver.execute_script("localStorage.setItem('stowly.inputs', arguments[0])", stored)
        page.open()
        check(page.message().startswith(STORED_UNREADABLE), f"{stored}: {page.message()}")
        check(page.field("pallet-length").get_attribute("value") == "1200",
              "the defaults stand")
    # Inputs typed are kept for the next visit.
    page.type("pallet-length", "1140")
    page.open()
    check(page.field("pallet-length").get_attribute("value") == "1140", "kept between visits")
    check(page.message() == "", "a good state reads without a word")


def test_stowly_ini_import_and_export(page):
    page.open()
    with tempfile.TemporaryDirectory() as folder:
        good = os.path.join(folder, "good.ini")
        with open(good, "w", encoding="utf-8") as file:
            file.write("; kept\n[PALLETE]\nL=1140\nB=1140\nH=1800\nPH=1\n[OTHER]\nX=1\n")
        broken = os.path.join(folder, "broken.ini")
        with open(broken, "w", encoding="utf-8") as file:
            file.write("[PALLETE]\nL=1000\n[BOX]\nCOLOR=no such colour\n")
        page.type("pallet-length", "1200")
        page.field("import-ini").send_keys(broken)
        page.wait(lambda d: page.message() != "")
        check(page.message().startswith(INI_UNREADABLE), page.message())
        check(page.field("pallet-length").get_attribute("value") == "1200", "inputs untouched")

        page.field("import-ini").send_keys(good)
        page.wait(lambda d: page.field("pallet-length").get_attribute("value") == "1140")
        check(page.field("max-height").get_attribute("value") == "1800", "the height read")
        page.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        page.type("pallet-width", "1000")
        page.field("export-ini").click()
        saved = os.path.join(folder, "stowly.ini")
        page.wait(lambda d: os.path.exists(saved) and os.path.getsize(saved) > 0)
        time.sleep(0.5)
        text = open(saved, encoding="utf-8").read()
        check("; kept" in text and "[OTHER]" in text and "X=1" in text, "foreign lines kept")
        check("B=1000" in text and "L=1140" in text, "the inputs written: " + text)


def test_report_is_stowly_clis_json(page):
    loads = [
        ["600x400x300"],
        ["410x300x100", "--overhang", "50x0", "--bundles", "1000"],
        ["410", "300", "100", "--pallet", "800x1200", "--overhang", "0x50"],
        ["--box", "400x300x200", "--per-bundle", "10", "--boxes", "1001", "--box-weight", "350"],
        ["410x310x100", "--advice", "--bundles", "1000", "--bundle-weight", "12.5",
         "--max-gross", "900"],
        ["60cmx40cmx30cm", "--pallet", "EUR2", "--color", "#123456", "--no-text"],
        ["600x400x150", "--bundles", "3706", "--truck", "trailer"],
        # Refused: the command line's message and exit status.
        ["600x400"], ["abc"], ["600x400x300", "--pallet", "1200"], ["--bundles", "5"],
        ["600x400x300", "--color", "nocolour"], ["600x400x300", "--no-such-option"],
    ]
    schema = json.load(open(SCHEMA, encoding="utf-8"))
    page.open()
    for args in loads:
        actual = page.driver.execute_async_script(
            "Stowly.report(arguments[0]).then(arguments[1])", args)
        run = subprocess.run([CLI, *args, "--json"], capture_output=True, text=True,
                             env=dict(os.environ, LC_ALL="C.UTF-8"))
        if run.returncode == 0:
            expected = json.loads(run.stdout)
            check(actual == expected, f"{args}: the page's report differs")
            jsonschema.validate(actual, schema)
        else:
            expected = {"error": run.stderr.strip().removeprefix("stowly-cli: "),
                        "exitCode": run.returncode}
            check(actual == expected, f"{args}: {actual} against {expected}")


# Loads shipped by a vehicle: the page's fields and stowly-cli's arguments for the same load.
VEHICLE_LOADS = [
    # Many vehicles, the last part-filled; one tier.
    (("600", "400", "150", "3706"), ("trailer", False, False),
     ["600x400x150", "--bundles", "3706", "--max-height", "1800", "--truck", "trailer"]),
    # A low load two high in a container.
    (("410", "310", "100", "1000"), ("40hc", True, False),
     ["410x310x100", "--bundles", "1000", "--max-height", "1000", "--truck", "40hc",
      "--stack", "2"]),
    # A swap body loaded from the side, without an order: the pallets a vehicle takes.
    (("1200", "800", "300", ""), ("swap", False, True),
     ["1200x800x300", "--max-height", "2000", "--truck", "swap", "--side-loading"]),
]


def choose_vehicle(page, key, two_tiers, side_loading):
    """Chooses the vehicle and its options as a planner does, each change by a click."""
    page.driver.execute_script("document.getElementById('vehicle-group').open = true")
    for id, wanted in (("two-tiers", two_tiers), ("side-loading", side_loading)):
        if page.field(id).is_selected() != wanted:
            page.field(id).click()
    select = page.field("vehicle")
    next(o for o in select.find_elements(By.TAG_NAME, "option")
         if o.get_attribute("value") == key).click()


def sheet_section(page, heading):
    return page.driver.execute_script("""
        const block = Array.from(document.querySelectorAll('#sheet-sections section'))
          .find((s) => s.querySelector('h3').textContent === arguments[0]);
        return block ? Array.from(block.querySelectorAll('p'), (p) => p.textContent) : null;""",
        heading)


def test_a_vehicle_shows_stowly_clis_vehicle_lines(page):
    page.open()
    for (length, width, height, count), (key, two_tiers, side), args in VEHICLE_LOADS:
        for id, value in zip(("bundle-length", "bundle-width", "bundle-height", "bundle-count"),
                             (length, width, height, count)):
            page.type(id, value)
        page.type("max-height", args[args.index("--max-height") + 1])
        choose_vehicle(page, key, two_tiers, side)
        expected = cli_json(*args)["trucks"]["lines"]
        check(any(line.startswith("Машин:") for line in expected) == bool(count),
              f"{args}: the vehicles an order takes")
        page.wait(lambda d: page.calculated() and page.lines("vehicle-lines") == expected)
        check(page.lines("result-lines") == window_lines(cli_json(*args)), f"{args}: lines")
        # The printed sheet has them too, under their heading.
        check(sheet_section(page, "Транспорт") == expected, f"{args}: {sheet_section(page, 'Транспорт')}")
        # The vehicle plan saved is the one stowly-cli writes.
        with tempfile.TemporaryDirectory() as folder:
            page.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": folder})
            page.field("download-vehicle-plan").click()
            saved = open(page.downloaded(folder, ".svg"), encoding="utf-8").read()
            written = os.path.join(folder, "cli.plan")
            subprocess.run([CLI, *args, "--truck-plan-svg", written], capture_output=True,
                           env=dict(os.environ, LC_ALL="C.UTF-8"), check=True)
            check(saved == open(written, encoding="utf-8").read(), f"{args}: the vehicle plan")
    # None: the figures stay, the vehicles go.
    page.field("vehicle").find_element(By.CSS_SELECTOR, "option[value='']").click()
    page.wait(lambda d: page.calculated() and page.advice() and page.lines("vehicle-lines") == [])
    check(sheet_section(page, "Транспорт") is None, "no vehicle on the sheet")
    check(not page.field("download-vehicle-plan").is_displayed(), "no vehicle plan to save")


def test_a_vehicle_that_takes_no_pallet_says_why(page):
    page.open(site_url(SITE) + "#600x400x300")
    page.wait(lambda d: page.calculated())
    page.type("max-height", "2600")
    choose_vehicle(page, "20ft", False, False)
    run = subprocess.run([CLI, "600x400x300", "--max-height", "2600", "--truck", "20ft"],
                         capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
    check(run.returncode != 0, "the command line refuses the vehicle")
    page.wait(lambda d: page.lines("vehicle-lines") != [])
    refusal = page.lines("vehicle-lines")
    check(len(refusal) == 1 and refusal[0] in run.stderr, f"{refusal} against {run.stderr}")
    check(page.lines("result-lines") != [], "the load's figures stand")


def test_the_vehicle_goes_through_the_request_document(page):
    page.open(site_url(SITE) + "#600x400x150")
    page.wait(lambda d: page.calculated())
    fields_request = "StowlyPage.fieldsRequest().then(arguments[0])"
    check(page.driver.execute_async_script(fields_request)["vehicle"] is None, "none is none")
    choose_vehicle(page, "mega", True, True)
    page.wait(lambda d: page.lines("vehicle-lines") != [])
    shown = page.lines("vehicle-lines")
    request = page.driver.execute_async_script(fields_request)
    vehicle = request["vehicle"]
    check((vehicle["key"], vehicle["tiers"], vehicle["sideLoading"]) == ("mega", 2, True),
          f"the request's vehicle: {vehicle}")
    # The report the screen saves tells the same vehicle.
    report = page.driver.execute_async_script(
        "StowlyPage.shownRequest().then(arguments[0])")
    check(report["vehicle"] == vehicle, f"{report['vehicle']} against {vehicle}")
    # Cleared, then shown again from the document: the choice comes back with its lines.
    choose_vehicle(page, "", False, False)
    page.wait(lambda d: page.calculated() and page.advice() and page.lines("vehicle-lines") == [])
    page.driver.execute_async_script(
        "StowlyPage.showRequest(arguments[0]).then(arguments[1])", request)
    check([page.value("vehicle"), page.field("two-tiers").is_selected(),
           page.field("side-loading").is_selected()] == ["mega", True, True], "fields back")
    page.wait(lambda d: page.lines("vehicle-lines") == shown)
    # A vehicle the document names by its sizes is offered as named.
    request["vehicle"] = {"lengthMm": 7000, "widthMm": 2400, "heightMm": 2500}
    page.driver.execute_async_script(
        "StowlyPage.showRequest(arguments[0]).then(arguments[1])", request)
    expected = cli_json("600x400x150", "--truck", "7000x2400x2500")["trucks"]["lines"]
    page.wait(lambda d: page.lines("vehicle-lines") == expected)


def test_a_pallet_preset_fills_the_sides_and_calculates(page):
    page.open(site_url(SITE) + "#600x400x150")
    page.wait(lambda d: page.calculated())
    presets = [("EUR 2", "EUR2"), ("US 48x40", "US48x40"), ("IND 1140", "IND1140")]
    for shown, name in presets:
        select = page.field("pallet-preset")
        option = next(o for o in select.find_elements(By.TAG_NAME, "option")
                      if o.text.startswith(shown))
        option.click()
        expected = cli_json("600x400x150", "--pallet", name)
        page.wait(lambda d: page.lines("result-lines") == window_lines(expected))
        check(page.field("pallet-weight").get_attribute("value") != "", "the tare comes along")


def test_downloads_are_what_the_page_shows(page):
    with tempfile.TemporaryDirectory() as folder:
        page.open(site_url(SITE) + "#410x310x100")
        page.wait(lambda d: page.calculated())
        page.advice()
        page.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        for id in ("download-svg", "download-png", "download-json"):
            page.field(id).click()
        names = {".svg": None, ".png": None, ".json": None}

        def arrived(driver):
            for name in os.listdir(folder):
                for suffix in names:
                    if name.endswith(suffix):
                        names[suffix] = os.path.join(folder, name)
            return all(names.values())
        page.wait(arrived)
        time.sleep(0.5)
        shown = page.driver.find_element(By.CSS_SELECTOR, "#picture svg")
        svg = open(names[".svg"], encoding="utf-8").read()
        check(svg.count("<polygon") == len(shown.find_elements(By.TAG_NAME, "polygon")) > 0,
              "the SVG holds the picture shown")
        check(open(names[".png"], "rb").read(8) == b"\x89PNG\r\n\x1a\n", "a PNG")
        report = json.load(open(names[".json"], encoding="utf-8"))
        jsonschema.validate(report, json.load(open(SCHEMA, encoding="utf-8")))
        check(report["bundlesPerPallet"] == 90 and report["adviceLines"],
              "the report of the load shown, with its advice")


def test_calculate_bundle_derives_the_bundle_from_the_box(page):
    cases = [
        (("400", "300", "200", "10", "B - 3.1"), ["--box", "400x300x200", "--per-bundle", "10"]),
        (("410", "310", "100", "25", "E - 1.7"),
         ["--box", "410x310x100", "--per-bundle", "25", "--profile", "E"]),
    ]
    page.open()
    for values, args in cases:
        for id, value in zip(("box-length", "box-width", "box-height", "boxes-per-bundle",
                              "flute-profile"), values):
            page.type(id, value)
        page.field("calculate-bundle").click()
        bundle = cli_json(*args)["inputs"]["bundle"]
        expected = [str(bundle[k]) for k in ("lengthMm", "widthMm", "heightMm")]
        page.wait(lambda d: [page.field(id).get_attribute("value") for id in
                             ("bundle-length", "bundle-width", "bundle-height")] == expected)


def test_an_own_pallet_is_kept_and_chosen(page):
    page.open(site_url(SITE) + "#600x400x150")
    page.wait(lambda d: page.calculated())
    page.field("own-pallets-group").click()
    for id, value in (("own-pallet-name", "Склад 7"), ("own-pallet-length", "1000"),
                      ("own-pallet-width", "1000"), ("own-pallet-tare", "20")):
        page.type(id, value)
    page.field("own-pallet-add").click()
    page.wait(lambda d: page.field("own-pallet-name").get_attribute("value") == "")
    # The dialog's refusals, in its words.
    refusals = [(("  ", "1000", "1000", "20"), "Введите название поддона."),
                (("Склад 7", "1100", "1100", "20"), "уже"),
                (("Склад 8", "0", "1000", "20"), "Длина и ширина поддона должны быть числами"),
                (("Склад 9", "1000", "1000", "-3"), "-3")]
    for values, message in refusals:
        for id, value in zip(("own-pallet-name", "own-pallet-length", "own-pallet-width",
                              "own-pallet-tare"), values):
            page.type(id, value)
        page.field("own-pallet-add").click()
        try:
            page.wait(lambda d: message in page.message(), timeout=5)
        except Exception:
            raise AssertionError(f"{values}: {page.message()!r}")
    page.open(site_url(SITE) + "#600x400x150")
    select = page.field("pallet-preset")
    option = next(o for o in select.find_elements(By.TAG_NAME, "option") if o.text == "Склад 7")
    option.click()
    expected = cli_json("600x400x150", "--pallet", "1000x1000")
    page.wait(lambda d: page.lines("result-lines") == window_lines(expected))
    check(page.field("pallet-weight").get_attribute("value") == "20", "the own pallet's tare")


# A box group with its weights, the load a planner checks the JSON report against.
BOX_LOAD = (("box-length", "400"), ("box-width", "300"), ("box-height", "200"),
            ("boxes-per-bundle", "10"), ("box-count", "3000"), ("flute-profile", "C - 3.7"))
BOX_WEIGHTS = (("box-weight", "350"), ("max-gross", "150"))


def enter_box_load(page):
    for id, value in BOX_LOAD:
        page.type(id, value)
    page.field("calculate-bundle").click()
    page.wait(lambda d: page.value("bundle-length") != "")
    page.open_weights()
    for id, value in BOX_WEIGHTS:
        page.type(id, value)
    page.field("max-gross").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated())


def test_the_json_report_is_the_load_on_the_screen(page):
    page.open()
    enter_box_load(page)
    page.advice()
    with tempfile.TemporaryDirectory() as folder:
        page.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        page.field("download-json").click()
        report = json.load(open(page.downloaded(folder, ".json"), encoding="utf-8"))
    jsonschema.validate(report, json.load(open(SCHEMA, encoding="utf-8")))
    expected = cli_json("--box", "400x300x200", "--per-bundle", "10", "--boxes", "3000",
                        "--profile", "C - 3.7", "--box-weight", "350", "--max-gross", "150",
                        "--advice")
    for key in ("bundlesPerPallet", "layers", "order", "weights", "textLines", "adviceLines"):
        check(report.get(key) == expected.get(key),
              f"{key}: {report.get(key)} against {expected.get(key)}")
    check(report["inputs"]["box"] == expected["inputs"]["box"] is not None,
          f"the box group: {report['inputs']['box']}")
    check(window_lines(report) == page.lines("result-lines"),
          f"the report's lines are the screen's: {window_lines(report)}")


def test_a_refused_input_is_named_and_marked(page):
    # A negative number reads as a number, but no field of the window could hold it.
    cases = [
        ("overhang-length", "-10", "'-10' must not be negative."),
        ("bundle-count", "-5", "'-5' must not be negative."),
        ("max-height", "-1", "'-1' must not be negative."),
        ("pallet-width", "-800", "'-800' must not be negative."),
        ("pallet-length", "abc", "'abc' is not a valid floating point value."),
        ("overhang-width", "7,5", "'7,5' is not a valid integer value."),
        # The first input the reader meets is the one reported.
        ("overhang-width", "abc", "'abc' is not a valid integer value.", {"bundle-count": "-5"}),
        ("box-weight", "abc", ": «abc» — нужно число не меньше 0.", {"bundle-count": "-5"}),
    ]
    page.open(site_url(SITE) + "#600x400x300")
    page.wait(lambda d: page.calculated())
    for id, text, message, *others in cases:
        page.driver.execute_script("localStorage.clear()")
        page.open(site_url(SITE) + "#600x400x300")
        page.wait(lambda d: page.calculated())
        page.open_weights()
        for other, value in (others[0] if others else {}).items():
            page.type(other, value)
        page.type(id, text)
        page.field("bundle-height").send_keys(Keys.ENTER)
        page.wait(lambda d: page.message() != "")
        check(page.message().endswith(message), f"{id} {text}: {page.message()!r}")
        check(page.lines("result-lines") == [], f"{id} {text}: no figures")
        check(page.field(id).get_attribute("aria-invalid") == "true", f"{id} is marked")
        focused = page.driver.execute_script(
            "const e = document.activeElement;"
            "return [e.id, e.value.substring(e.selectionStart, e.selectionEnd)]")
        check(focused == [id, text], f"{id} has the focus with its text selected: {focused}")
        # Typing into it takes the mark away.
        page.type(id, "0")
        check(page.field(id).get_attribute("aria-invalid") is None, f"{id} no longer marked")


def test_a_file_that_is_no_settings_changes_nothing(page):
    typed = {"overhang-length": "20", "overhang-width": "15", "bundle-count": "100",
             "max-height": "1600", "box-weight": "300"}
    with tempfile.TemporaryDirectory() as folder:
        files = {"random.ini": bytes(range(256)) * 3, "empty.ini": b"",
                 "text.ini": "Список покупок\nмолоко = 2\n".encode("utf-8")}
        page.open()
        page.open_weights()
        for id, value in typed.items():
            page.type(id, value)
        stored = page.driver.execute_script("return localStorage.getItem('stowly.inputs')")
        for name, content in files.items():
            path = os.path.join(folder, name)
            with open(path, "wb") as file:
                file.write(content)
            page.driver.execute_script("document.getElementById('message').hidden = true")
            page.field("import-ini").send_keys(path)
            page.wait(lambda d: page.message() != "")
            check(page.message().startswith(INI_UNREADABLE), f"{name}: {page.message()}")
            values = {id: page.value(id) for id in typed}
            check(values == typed, f"{name}: the fields changed: {values}")
            check(page.driver.execute_script("return localStorage.getItem('stowly.inputs')")
                  == stored, f"{name}: the stored inputs changed")
        # A file that reads changes what it holds and nothing else.
        path = os.path.join(folder, "height.ini")
        with open(path, "w", encoding="utf-8") as file:
            file.write("[PALLETE]\nH=1500\n")
        page.field("import-ini").send_keys(path)
        page.wait(lambda d: page.value("max-height") == "1500")
        values = {id: page.value(id) for id in typed}
        check(values == dict(typed, **{"max-height": "1500"}), f"only the height: {values}")


def test_an_error_leaves_no_figure_beside_it(page):
    page.open(site_url(SITE) + "#600x400x300")
    page.wait(lambda d: page.calculated())
    page.type("max-height", "1e12")
    page.field("max-height").send_keys(Keys.ENTER)
    page.wait(lambda d: page.message() != "")
    check(page.lines("result-lines") == [] and page.lines("more-lines") == [],
          f"figures beside {page.message()!r}: {page.lines('result-lines')}")
    check(page.driver.find_elements(By.CSS_SELECTOR, "#picture svg") == [], "no picture")


def test_calculate_waits_for_the_bundle_and_says_why(page):
    page.open()
    cases = [(("600", "400", ""), False), (("600", "0", "300"), False), (("", "", ""), False),
             (("600", "400", "300"), True), (("6x0", "400", "300"), True)]
    for sizes, ready in cases:
        for id, value in zip(("bundle-length", "bundle-width", "bundle-height"), sizes):
            page.type(id, value)
        enabled = page.field("calculate").is_enabled()
        why = page.field("calculate-why").text
        check(enabled == ready and (why == "") == ready, f"{sizes}: enabled {enabled}, {why!r}")


def test_a_paste_fills_the_group_only_with_three_sizes(page):
    cases = [
        ("1200\t800\t150", ["1200", "800", "150"]),
        ("1200 800 150", ["1200", "800", "150"]),
        ("600х400х300\n", ["600", "400", "300"]),
        ("Размер: 600x400x300", None),
        ("600x400", None),
        ("600x400x300x200", None),
    ]
    ids = ("bundle-length", "bundle-width", "bundle-height")
    page.open()
    for text, expected in cases:
        for id, value in zip(ids, ("1", "2", "3")):
            page.type(id, value)
        page.driver.execute_script("document.getElementById('message').hidden = true")
        check(page.paste("bundle-width", text), f"{text!r} is taken by the page")
        if expected:
            page.wait(lambda d: [page.value(id) for id in ids] == expected)
            check(page.message() == "", f"{text!r}: {page.message()}")
        else:
            page.wait(lambda d: page.message() != "")
            check(text.split("\n")[0] in page.message(), f"{text!r}: {page.message()}")
            check([page.value(id) for id in ids] == ["1", "2", "3"], f"{text!r} filled fields")
    # One number is the field's own paste.
    check(not page.paste("bundle-width", "450"), "a number stays the field's")
    check(page.driver.find_element(By.ID, "paste-hint").is_displayed(), "the paste is explained")


def pdf_of(page):
    pdf = page.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True,
                                                          "printBackground": True})
    with tempfile.NamedTemporaryFile(suffix=".pdf") as file:
        file.write(base64.b64decode(pdf["data"]))
        file.flush()
        info = subprocess.run(["pdfinfo", file.name], capture_output=True, text=True,
                              check=True).stdout
        text = subprocess.run(["pdftotext", "-layout", file.name, "-"], capture_output=True,
                              text=True, check=True).stdout
    pages = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)["Pages"]
    return int(pages), text


def test_the_sheet_of_a_box_load_is_one_dated_page(page):
    page.open()
    enter_box_load(page)
    page.advice()
    for plan in (False, True):
        if plan:
            page.field("show-plan").click()
        pages, text = pdf_of(page)
        check(pages == 1, f"plan {plan}: {pages} pages")
        check("Дата: " in text, "the sheet is dated")
        # The result's heading stands right above its first line, in the same column.
        lines = text.splitlines()
        at = next(i for i, line in enumerate(lines) if line.strip().startswith("Результат")
                  or "  Результат" in line)
        column = lines[at].index("Результат")
        below = next(line for line in lines[at + 1:] if line[column:].strip())
        check(below[column:].strip().startswith("Всего в укладке"),
              f"the heading is parted from its lines: {below!r}")


def test_every_result_line_is_text_on_the_page(page):
    page.open()
    page.field("add-text").click() if page.field("add-text").is_selected() else None
    enter_box_load(page)
    shown = page.driver.execute_script("return document.querySelector('.figures').innerText")
    expected = cli_json("--box", "400x300x200", "--per-bundle", "10", "--boxes", "3000",
                        "--profile", "C - 3.7", "--box-weight", "350", "--max-gross", "150")
    missing = [line for line in expected["textLines"] if line not in shown]
    check(not missing, f"not on the page: {missing}")


def test_the_pallet_chosen_stays_shown(page):
    page.open(site_url(SITE) + "#600x400x150")
    page.wait(lambda d: page.calculated())
    select = page.field("pallet-preset")
    option = next(o for o in select.find_elements(By.TAG_NAME, "option")
                  if o.text.startswith("EUR 2"))
    option.click()
    page.wait(lambda d: page.value("pallet-length") == "1200" and page.calculated())
    check(option.is_selected(), "the list shows the pallet in use")
    page.type("pallet-width", "1100")
    check(select.find_elements(By.TAG_NAME, "option")[0].is_selected(),
          "a side typed: no preset")


CONTRAST = """
// Text contrast against the first opaque background behind it, with the opacity of the
// element and its ancestors; the lowest ratio among the visible texts, and where.
const channel = (c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
const luminance = ([r, g, b]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
const rgb = (text) => text.match(/[\\d.]+/g).map(Number);
let worst = [99, ''];
for (const element of document.querySelectorAll('body *')) {
  const own = Array.from(element.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim());
  if (!own || !element.getClientRects().length) continue;
  const style = getComputedStyle(element);
  if (style.visibility === 'hidden') continue;
  let opacity = 1, background = null;
  for (let e = element; e; e = e.parentElement) {
    const s = getComputedStyle(e);
    opacity *= Number(s.opacity);
    if (!background) { const b = rgb(s.backgroundColor); if (b.length < 4 || b[3] === 1) background = b; }
  }
  background = (background || [255, 255, 255]).slice(0, 3);
  let colour = rgb(style.color);
  const alpha = (colour[3] === undefined ? 1 : colour[3]) * opacity;
  colour = colour.slice(0, 3).map((c, i) => c * alpha + background[i] * (1 - alpha));
  const [a, b] = [luminance(colour), luminance(background)].sort((x, y) => y - x);
  const ratio = (a + 0.05) / (b + 0.05);
  if (ratio < worst[0]) worst = [ratio, element.id || element.tagName + ': ' + element.textContent.slice(0, 40)];
}
return worst;
"""


def test_keyboard_and_screen_reader_reach_everything(page):
    page.open(site_url(SITE) + "#600x400x300")
    page.wait(lambda d: page.calculated())
    # Tab reaches the settings file.
    page.driver.execute_script("document.activeElement.blur()")
    reached = []
    for _ in range(12):
        ActionChains(page.driver).send_keys(Keys.TAB).perform()
        reached.append(page.driver.switch_to.active_element.get_attribute("id"))
    check("import-ini" in reached, f"Tab order: {reached}")
    tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    names = {(n.get("role", {}).get("value"), n.get("name", {}).get("value")) for n in tree
             if not n.get("ignored")}
    check(any(name == "Открыть stowly.ini…" for _, name in names), "the file chooser is named")
    check(any(role in ("img", "image") and name == "Схема укладки" for role, name in names),
          f"the picture has a name: {sorted(n for n in names if n[1])[:40]}")
    for group in ("bundle-group", "pallet-group", "box-group"):
        check(page.driver.find_elements(By.CSS_SELECTOR, f"#{group} > legend"), f"{group} legend")
    check(page.driver.execute_script(
        "return document.getElementById('result-lines').closest('[aria-live]') !== null"),
        "the results are announced")
    # The contrast of current and of stale results.
    for state in ("current", "stale"):
        ratio, where = page.driver.execute_script(CONTRAST)
        check(ratio >= 4.5, f"{state}: contrast {ratio:.2f} at {where}")
        page.type("bundle-count", "7")


AXE = "/opt/stowly-test-tools/node_modules/axe-core/axe.min.js"  # installed by scripts/setup


def test_axe_finds_no_serious_violation(page):
    source = open(AXE, encoding="utf-8").read()
    page.open(site_url(SITE) + "#410x310x100")
    page.advice()
    states = [("results", None), ("stale results", lambda: page.type("bundle-count", "7")),
              ("a refusal", lambda: page.field("bundle-count").send_keys("x", Keys.ENTER)),
              ("the plan", lambda: page.field("show-plan").click())]
    for state, change in states:
        if change:
            change()
            time.sleep(0.5)
        page.driver.execute_script(source)
        result = page.driver.execute_async_script(
            "axe.run(document, {resultTypes: ['violations']}).then(arguments[0])")
        serious = [(v["id"], v["impact"], [n["target"] for n in v["nodes"]][:3])
                   for v in result["violations"] if v["impact"] in ("serious", "critical")]
        check(not serious, f"{state}: {serious}")


def test_the_layout_fits_small_screens(page):
    try:
        page.browser.resize(1024, 768)
        page.open(site_url(SITE) + "#600x400x300")
        page.wait(lambda d: page.calculated())
        bottom = page.driver.execute_script(
            "return document.getElementById('calculate').getBoundingClientRect().bottom")
        check(bottom <= 768, f"Расчет at {bottom} on 1024x768")
        page.browser.resize(800, 1280)
        page.open(site_url(SITE) + "#600x400x300")
        page.wait(lambda d: page.calculated())
        inputs, results = page.driver.execute_script(
            "return [document.getElementById('inputs').getBoundingClientRect().bottom,"
            " document.getElementById('results').getBoundingClientRect().top]")
        check(results >= inputs, f"results at {results}, inputs to {inputs} on 800x1280")
    finally:
        page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def test_the_console_stays_clean(page):
    page.browser.console()
    page.open(site_url(SITE) + "#410x310x100")
    page.advice()
    page.field("show-plan").click()
    errors = [text for level, text in page.browser.console() if level in ("SEVERE", "WARNING")]
    check(not errors, f"console: {errors}")


def polygons(svg):
    return [line for line in svg.splitlines() if line.startswith("<polygon")]


def png_size(path):
    header = open(path, "rb").read(24)
    check(header[:8] == b"\x89PNG\r\n\x1a\n", "a PNG")
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


# The bitmap on the screen against the browser's own painting of the downloaded SVG, pixel by
# pixel: the mean of each pixel's largest channel difference (a shade of 0 to 255), and the share
# of pixels that are not white. The two paint the same operations, the SVG without smoothing the
# edges: about 7 apart, where a picture a pixel out of place or with red and blue swapped is 14.
COMPARE_WITH_SVG = """
const [svg, done] = arguments;
const shown = document.querySelector('#picture canvas[role=img]');
const pixels = (source) => {
  const canvas = document.createElement('canvas');
  canvas.width = shown.width;
  canvas.height = shown.height;
  const g = canvas.getContext('2d');
  g.drawImage(source, 0, 0);
  return g.getImageData(0, 0, canvas.width, canvas.height).data;
};
const image = new Image();
image.onload = () => {
  const a = pixels(shown), b = pixels(image);
  let difference = 0, coloured = 0;
  for (let i = 0; i < a.length; i += 4) {
    difference += Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]),
                           Math.abs(a[i + 2] - b[i + 2]));
    if (a[i] < 250 || a[i + 1] < 250 || a[i + 2] < 250) coloured += 1;
  }
  done([difference / (a.length / 4), coloured / (a.length / 4)]);
};
image.src = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
"""


def test_a_large_load_leaves_the_page_free(page):
    """Hundreds of thousands of polygons: the core works and the picture is painted in the
    worker; the page holds a bitmap of the SVG's size, not the SVG, says so while it is painted,
    and every download is still the whole SVG the core drew."""
    page.open()
    for id, value in (("bundle-length", "37"), ("bundle-width", "23"), ("bundle-height", "5"),
                      ("overhang-length", "999"), ("overhang-width", "999")):
        page.type(id, value)
    # A colour of three different channels, so that a channel out of place shows.
    page.driver.execute_script("document.getElementById('colour').value = '#d2691e'")
    # A timer set right after "Расчет" runs while the core works, not after it; once the lines
    # stand, the picture area says it is being drawn.
    during = page.driver.execute_async_script("""
        const done = arguments[0];
        const seen = [];
        const lines = document.getElementById('result-lines');
        new MutationObserver((changes, observer) => {
          if (!lines.children.length) return;
          observer.disconnect();
          seen.push(document.getElementById('picture-drawing').hidden,
                    document.getElementById('picture').children.length);
          done(seen);
        }).observe(lines, { childList: true });
        document.getElementById('calculate').click();
        setTimeout(() => seen.push(lines.children.length,
                                   document.getElementById('busy').hidden), 0);""")
    check(during == [0, False, False, 0], f"the page waited for the core or said nothing: {during}")
    page.wait(lambda d: page.calculated(), timeout=120)
    check(page.field("busy").get_attribute("hidden") is not None, "the busy line goes")
    page.wait(lambda d: d.find_elements(By.CSS_SELECTOR, "#picture canvas[role=img]"), timeout=60)
    picture = page.field("picture")
    nodes = page.driver.execute_script(
        "return document.getElementById('picture').getElementsByTagName('*').length")
    check(nodes <= 3, f"{nodes} elements in the picture")
    check(page.field("picture-drawing").get_attribute("hidden") is not None, "drawn")
    shown = picture.find_element(By.CSS_SELECTOR, "canvas[role=img]")
    check(shown.get_attribute("aria-label") == picture.get_attribute("aria-label") != "",
          "the bitmap has the picture's name")
    expected = subprocess.run(
        [CLI, "37x23x5", "--overhang", "999x999", "--color", "#d2691e", "--svg-visible-only",
         "--svg", "/dev/stdout"],
        capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"), check=True).stdout
    with tempfile.TemporaryDirectory() as folder:
        page.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        page.field("download-svg").click()
        svg = open(page.downloaded(folder, ".svg"), encoding="utf-8").read()
        page.field("download-png").click()
        png = png_size(page.downloaded(folder, ".png"))
    check(len(polygons(svg)) > 200000 and polygons(svg) == polygons(expected),
          f"the download is the whole picture: {len(polygons(svg))} polygons")
    size = (int(shown.get_attribute("width")), int(shown.get_attribute("height")))
    check(f'width="{size[0]}" height="{size[1]}"' in svg and png == size,
          f"the bitmap {size} and the PNG {png} have the SVG's size")
    check(shown.size["width"] == size[0] and shown.size["height"] == size[1],
          f"shown at the SVG's size: {shown.size}")
    difference, coloured = page.driver.execute_async_script(COMPARE_WITH_SVG, svg)
    check(coloured > 0.2, f"the bitmap holds the load: {coloured:.0%} of its pixels coloured")
    check(difference < 10, f"the bitmap is the SVG's picture: {difference:.1f} shades apart")
    # "Расчет" goes on, and a small load is SVG again.
    page.type("overhang-length", "0")
    page.type("overhang-width", "0")
    page.type("bundle-length", "410")
    page.type("bundle-width", "310")
    page.type("bundle-height", "100")
    page.field("bundle-height").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated() and d.find_elements(By.CSS_SELECTOR, "#picture svg"))
    check(not page.driver.find_elements(By.CSS_SELECTOR, "#picture canvas")
          and page.field("picture-drawing").get_attribute("hidden") is not None,
          "a small load's picture is its SVG")


# A part of the tests by a word of their names: page_test.py ... -k paste
ONLY = sys.argv[sys.argv.index("-k") + 1] if "-k" in sys.argv else ""
TESTS = [value for name, value in sorted(globals().items())
         if name.startswith("test_") and ONLY in name]


def main():
    failures = 0
    browser = Browser()
    try:
        for test in TESTS:
            page = Page(browser)
            try:
                page.open()
                page.driver.execute_script("localStorage.clear()")
                test(page)
                print(f"ok    {test.__name__}")
            except Exception:
                failures += 1
                print(f"FAIL  {test.__name__}")
                traceback.print_exc()
    finally:
        browser.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
