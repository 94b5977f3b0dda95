"""The page served by a real stowly-server, in headless Chromium: a token asked once and kept,
refused tokens and roles said in the server's words; the catalogue searched page by page, a
product chosen into the fields and calculated, added, changed (a change made elsewhere since is
said and reloaded) and removed, a viewer offered no change; an order list sent with the page's
options, followed while it runs, its orders shown and its files saved; the labels and the
pattern of the load on the screen made by the server from the request the screen shows. The
page opened from a file has none of it. axe-core and the console are checked with the server.

  plant_test.py <site> <stowly-server> <stowly-cli> <docs folder> [-k word]
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.error
import urllib.parse
import urllib.request

from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import Browser, site_url

SITE, SERVER, CLI, DOCS = sys.argv[1:4] + [os.path.abspath(sys.argv[4])]
ENV = dict(os.environ, LC_ALL="C.UTF-8")
AXE = "/opt/stowly-test-tools/node_modules/axe-core/axe.min.js"  # installed by scripts/setup


def check(condition, what):
    if not condition:
        raise AssertionError(what)


class Plant:
    """A stowly-server of the test's own: a fresh database, a port of its own, the site built."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="stowly-plant-")
        self.database = "sqlite:" + os.path.join(self.folder, "server.sqlite")
        self.tokens = {role: self.token(role) for role in ("viewer", "planner")}
        self.log = open(os.path.join(self.folder, "server.log"), "w+")
        self.process = subprocess.Popen(
            [SERVER, "--listen", "127.0.0.1:0", "--database", self.database, "--site", SITE],
            stdout=subprocess.PIPE, stderr=self.log, text=True, env=ENV)
        line = self.process.stdout.readline()
        found = re.search(r"127\.0\.0\.1:(\d+)", line)
        check(found, f"the server says where it listens: {line!r}")
        self.origin = f"http://127.0.0.1:{found.group(1)}"

    def token(self, role):
        out = subprocess.run([SERVER, "token", "add", role + "-tester", "--role", role,
                              "--database", self.database], capture_output=True, text=True,
                             env=ENV, check=True).stdout
        return out.strip().splitlines()[-1]

    def call(self, method, path, body=None, role="planner", headers=None):
        """(status, headers, body bytes) of one call of the API."""
        request = urllib.request.Request(self.origin + path, method=method, data=body)
        request.add_header("Authorization", "Bearer " + self.tokens[role])
        for name, value in (headers or {}).items():
            request.add_header(name, value)
        try:
            with urllib.request.urlopen(request) as answer:
                return answer.status, answer.headers, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, error.read()

    def json(self, method, path, document=None, **kwargs):
        body = None if document is None else json.dumps(document).encode()
        headers = kwargs.pop("headers", {})
        if body is not None:
            headers["Content-Type"] = "application/json"
        status, _, answer = self.call(method, path, body, headers=headers, **kwargs)
        return status, json.loads(answer) if answer else None

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=20)
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class Page:
    def __init__(self, browser, plant):
        self.browser = browser
        self.driver = browser.driver
        self.plant = plant

    def open(self, url=None):
        self.driver.get("about:blank")
        self.driver.get(url or self.plant.origin + "/index.html")
        self.wait(lambda d: d.execute_script("return document.body.dataset.ready === '1'"))
        if url is None:
            self.wait(lambda d: d.execute_script("return document.body.dataset.server === '1'"))

    def wait(self, condition, timeout=20):
        return WebDriverWait(self.driver, timeout).until(condition)

    def field(self, id):
        return self.driver.find_element(By.ID, id)

    def shown(self, id):
        return self.field(id).is_displayed()

    def type(self, id, text):
        element = self.field(id)
        element.clear()
        element.send_keys(text)

    def message(self):
        return self.driver.execute_script(
            "const m = document.getElementById('message'); return m.hidden ? '' : m.textContent")

    def sign_in(self, role):
        self.wait(lambda d: self.shown("token"))
        self.type("token", self.plant.tokens[role])
        self.field("token").send_keys(Keys.ENTER)
        self.wait(lambda d: self.shown("plant") and self.shown("sign-out"))

    def calculated(self):
        return self.driver.execute_script(
            "return document.getElementById('result-lines').children.length > 0 &&"
            " document.getElementById('outdated').hidden")

    def lines(self, id):
        return self.driver.execute_script(
            "return Array.from(document.getElementById(arguments[0]).children,"
            " (e) => e.textContent)", id)

    def rows(self, id):
        return self.driver.execute_script(
            "return Array.from(document.getElementById(arguments[0]).rows,"
            " (r) => Array.from(r.cells, (c) => c.textContent))", id)

    def press(self, label):
        """Clicks the one visible button of that accessible name, once the list has it."""
        def pressed(driver):
            try:
                found = [b for b in driver.find_elements(
                    By.CSS_SELECTOR, f'button[aria-label="{label}"]') if b.is_displayed()]
                if len(found) != 1:
                    return False
                found[0].click()
                return True
            except StaleElementReferenceException:
                return False
        self.wait(pressed)

    def downloads(self, folder):
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})

    def downloaded(self, folder, suffix):
        def arrived(driver):
            names = [n for n in os.listdir(folder) if n.endswith(suffix)]
            return os.path.join(folder, names[0]) if names else False
        path = self.wait(arrived)
        self.wait(lambda d: os.path.getsize(path) > 0)
        time.sleep(0.5)
        return open(path, "rb").read()


def cli_json(*args):
    out = subprocess.run([CLI, *args, "--json"], capture_output=True, text=True, env=ENV,
                         check=True).stdout
    return json.loads(out)


def window_lines(report):
    text = report["textLines"]
    return text[:3] + [line for line in text if line.startswith("Количество поддонов")]


# ---- the tests, each on a fresh page and a browser that keeps nothing from the one before

def test_a_token_is_asked_once_and_kept(page):
    page.open()
    check(page.shown("token") and not page.shown("plant") and not page.shown("sign-out"),
          "the page asks for a token before anything of the server's")
    check(not page.shown("download-labels"), "no server's file without a token")
    # A token the server refuses is asked for again, in the server's words.
    page.type("token", "stw_not_a_token")
    page.field("token").send_keys(Keys.ENTER)
    page.wait(lambda d: page.message().startswith("Токен не принят, войдите снова"))
    check(page.shown("token") and not page.shown("plant"), "asked again")
    page.sign_in("planner")
    check("planner-tester" in page.field("signed-in-as").text, "signed in as the token's holder")
    check(page.message() == "", "the refusal goes once signed in")
    # Kept in the browser: the next visit asks nothing.
    page.open()
    page.wait(lambda d: page.shown("plant"))
    check(not page.shown("token") and page.shown("download-labels"), "not asked again")
    # A token withdrawn meanwhile is asked for again at the next call.
    page.driver.execute_script("localStorage.setItem('stowly.token', 'stw_withdrawn')")
    page.field("product-find").click()
    page.wait(lambda d: page.shown("token") and not page.shown("plant"))
    check(page.message().startswith("Токен не принят"), page.message())
    page.sign_in("planner")
    page.field("sign-out").click()
    check(page.shown("token") and not page.shown("plant"), "signed out")
    check(page.driver.execute_script("return localStorage.getItem('stowly.token')") is None,
          "the token is forgotten")


def test_a_role_without_the_right_is_told_what_it_lacks(page):
    page.open()
    page.sign_in("viewer")
    check(page.shown("product-find") and not page.shown("product-add")
          and not page.shown("orders-send"), "a viewer is offered no change")
    # A planner whose token becomes a viewer's behind the page's back hears the server's refusal.
    page.driver.execute_script("localStorage.clear()")
    page.open(page.plant.origin + "/index.html#600x400x300")
    page.sign_in("planner")
    page.wait(lambda d: page.calculated())
    page.driver.execute_script("localStorage.setItem('stowly.token', arguments[0])",
                               page.plant.tokens["viewer"])
    page.field("product-add").click()
    page.type("product-code", "R-1")
    page.field("product-save").click()
    page.wait(lambda d: page.message().startswith("Недостаточно прав: "))
    _, problem = page.plant.json("PUT", "/api/v1/products/R-1", {"code": "R-1"}, role="viewer")
    check(page.message() == "Недостаточно прав: " + problem["detail"], page.message())
    check(page.plant.json("GET", "/api/v1/products/R-1")[0] == 404, "nothing stored")


def product(code, length, width, height, **more):
    return dict({"code": code, "name": "Лоток " + code, "customer": "ООО Тест",
                 "bundle": {"lengthMm": length, "widthMm": width, "heightMm": height}}, **more)


def test_products_are_searched_chosen_and_kept(page):
    plant = page.plant
    rows = "code;name;customer;bundle_length;bundle_width;bundle_height\n" + "".join(
        f"S-{n:02};Короб {n};ООО Поиск;{500 + n};400;300\n" for n in range(1, 26))
    status, _, answer = plant.call("POST", "/api/v1/products/import", rows.encode(),
                                   headers={"Content-Type": "text/csv"})
    check(status == 200, answer)
    check(plant.json("PUT", "/api/v1/products/B-1", {
        "code": "B-1", "name": "Ящик", "box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200,
                                              "fluteProfile": "C - 3.7", "boxesPerBundle": 10}})[0]
          == 201, "a box product")
    check(plant.json("PUT", "/api/v1/products/P-1", product("P-1", 508, 400, 300))[0] == 201,
          "a product without pallet or height")
    page.open()
    page.sign_in("planner")
    # A page of twenty, then the rest on demand.
    page.type("product-query", "поиск")
    page.field("product-query").send_keys(Keys.ENTER)
    page.wait(lambda d: len(page.rows("product-rows")) == 20)
    check(page.shown("product-more"), "more to come")
    page.field("product-more").click()
    page.wait(lambda d: len(page.rows("product-rows")) == 25)
    check(not page.shown("product-more"), "the last page")
    check([r[0] for r in page.rows("product-rows")] == [f"S-{n:02}" for n in range(1, 26)],
          "in the order of their codes, none twice")
    # Chosen, a product fills the fields and is calculated; the page has no bundle yet.
    check(page.field("bundle-length").get_attribute("value") == "", "no bundle before")
    page.press("Выбрать S-07")
    page.wait(lambda d: page.field("bundle-length").get_attribute("value") == "507"
              and page.calculated())
    check(page.lines("result-lines") == window_lines(cli_json("507x400x300")),
          "the product calculates as typed")
    # Added from the load on the screen.
    page.type("bundle-length", "610")
    page.type("bundle-width", "410")
    page.type("bundle-height", "210")
    page.field("bundle-height").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated())
    page.field("product-add").click()
    page.type("product-code", "N-1")
    page.type("product-name", "Новый")
    page.field("product-save").click()
    page.wait(lambda d: plant.json("GET", "/api/v1/products/N-1")[0] == 200)
    stored = plant.json("GET", "/api/v1/products/N-1")[1]
    check(stored["bundle"] == {"lengthMm": 610, "widthMm": 410, "heightMm": 210}
          and stored["name"] == "Новый", stored)
    page.wait(lambda d: not page.shown("product-editor"))

    # A box is made into its bundle first, as "Расчет пачки" does.
    page.type("product-query", "B-1")
    page.field("product-find").click()
    page.wait(lambda d: [r[0] for r in page.rows("product-rows")] == ["B-1"])
    page.press("Выбрать B-1")
    expected = cli_json("--box", "400x300x200", "--per-bundle", "10", "--profile", "C - 3.7")
    page.wait(lambda d: page.calculated()
              and page.lines("result-lines") == window_lines(expected))
    check(page.field("bundle-length").get_attribute("value") != "", "the bundle derived")
    # The server lays the product over the load by the core's rule: what the product has not
    # (a pallet, a height, the order) stays, its overhangs left out are none, and a bundle
    # product leaves no box behind.
    for id, value in (("pallet-length", "1000"), ("pallet-width", "1000"), ("max-height", "1500"),
                      ("overhang-length", "30"), ("overhang-width", "20"),
                      ("bundle-count", "77")):
        page.type(id, value)
    page.type("product-query", "P-1")
    page.field("product-find").click()
    page.wait(lambda d: [r[0] for r in page.rows("product-rows")] == ["P-1"])
    page.press("Выбрать P-1")
    page.wait(lambda d: page.field("bundle-length").get_attribute("value") == "508"
              and page.calculated())
    around = [page.field(id).get_attribute("value") for id in (
        "pallet-length", "pallet-width", "max-height", "overhang-length", "overhang-width",
        "bundle-count")]
    check(around == ["1000", "1000", "1500", "0", "0", "77"], f"the load around it: {around}")
    check(page.field("box-length").get_attribute("value") == "", "no box")
    check(page.lines("result-lines") == window_lines(cli_json(
        "508x400x300", "--pallet", "1000x1000", "--max-height", "1500", "--bundles", "77")),
        "calculated as typed")
    plant.log.seek(0)
    check("POST /api/v1/products/P-1/request 200" in plant.log.read(), "the server's rule")

    # Changed: read with its version, kept only while nobody changed it since.
    page.type("product-query", "S-03")
    page.field("product-find").click()
    page.wait(lambda d: [r[0] for r in page.rows("product-rows")] == ["S-03"])
    page.press("Изменить S-03")
    page.wait(lambda d: page.shown("product-editor") and page.calculated()
              and page.field("bundle-length").get_attribute("value") == "503")
    page.type("bundle-height", "250")
    page.field("bundle-height").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated())
    page.type("product-name", "Короб три")
    page.field("product-save").click()
    page.wait(lambda d: plant.json("GET", "/api/v1/products/S-03")[1]["name"] == "Короб три")
    check(plant.json("GET", "/api/v1/products/S-03")[1]["bundle"]["heightMm"] == 250, "kept")
    page.wait(lambda d: not page.shown("product-editor"))
    page.press("Изменить S-03")
    page.wait(lambda d: page.shown("product-editor") and page.calculated()
              and page.field("bundle-height").get_attribute("value") == "250")
    status, headers, _ = plant.call("GET", "/api/v1/products/S-03")
    elsewhere = product("S-03", 503, 400, 222)
    check(plant.json("PUT", "/api/v1/products/S-03", elsewhere,
                     headers={"If-Match": headers["ETag"]})[0] == 200, "changed elsewhere")
    page.type("product-name", "Потеряно")
    page.field("product-save").click()
    page.wait(lambda d: page.message().startswith("Изделие изменилось"))
    page.wait(lambda d: page.field("bundle-height").get_attribute("value") == "222")
    check(page.field("product-name").get_attribute("value") == elsewhere["name"],
          "the product as it is now")
    check(plant.json("GET", "/api/v1/products/S-03")[1]["name"] == elsewhere["name"],
          "the change made elsewhere stands")
    # Saved again, now over the version shown.
    page.wait(lambda d: page.calculated())
    page.field("product-save").click()
    page.wait(lambda d: not page.shown("product-editor"))

    # Removed.
    page.press("Удалить S-03")
    page.wait(lambda d: plant.json("GET", "/api/v1/products/S-03")[0] == 404)
    page.wait(lambda d: page.shown("product-none"))

    # A viewer chooses but changes nothing.
    page.field("sign-out").click()
    page.sign_in("viewer")
    page.type("product-query", "S-0")
    page.field("product-query").send_keys(Keys.ENTER)
    page.wait(lambda d: len(page.rows("product-rows")) == 8)
    visible = {b.get_attribute("aria-label").split(" ")[0]
               for b in page.driver.find_elements(By.CSS_SELECTOR, "#product-rows button")
               if b.is_displayed()}
    check(visible == {"Выбрать"}, f"a viewer's buttons: {visible}")


def test_an_order_list_runs_and_shows_its_orders(page):
    plant = page.plant
    page.open()
    page.sign_in("planner")
    # The list-wide options are the page's fields.
    page.type("max-height", "1200")
    page.field("order-file").send_keys(os.path.join(DOCS, "orders.example.csv"))
    states = []
    page.driver.execute_script("""
        const seen = arguments[0] || [];
        window.seenStates = [];
        new MutationObserver(() => window.seenStates.push(
          document.getElementById('order-list-state').textContent))
          .observe(document.getElementById('order-list-state'),
                   {childList: true, characterData: true, subtree: true});""")
    page.field("orders-submit").click()
    page.wait(lambda d: page.field("order-list-state").text.startswith("готов"), timeout=120)
    states = page.driver.execute_script("return window.seenStates")
    check(any(s.startswith(("в очереди", "считается")) for s in states),
          f"the state while it runs: {states}")
    _, lists = plant.json("GET", "/api/v1/order-lists")
    mine = lists["orderLists"][0]
    _, state = plant.json("GET", mine["location"])
    orders = state["orders"]["orders"]
    check(all(o["report"]["inputs"]["maxHeightMm"] == 1200 for o in orders if "report" in o),
          "the page's maximum height went with the list")
    heads = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#order-table th'), (h) => h.textContent)")
    check(heads == ["Строка", "Заказ", "Заказчик", "Дата", "Код", "Пачек", "Поддонов",
                    "Результат"], f"the table's heads: {heads}")
    shown = page.rows("order-rows")
    check(len(shown) == len(orders) > 1, f"{len(shown)} rows for {len(orders)} orders")
    for row, order in zip(shown, orders):
        check(row[:5] == [str(order["line"])] + [order.get(member, "") for member in
                                                 ("order", "customer", "date", "code")],
              f"which order {row} {order}")
        if "report" in order:
            check(row[5] == str(order["report"]["order"]["bundles"])
                  and row[6] == str(order["report"]["order"]["pallets"]), f"figures {row}")
        else:
            check(row[7] == "Отказ: " + order["error"], f"refusal {row}")
    check(any("error" in o for o in orders), "the example list has a refused row")
    check(shown[0][1:5] == ["А-1507", "ООО «Ромашка»", "14.12.2026", "A-1507"], shown[0])
    check(any(row[4] == "" for row in shown), "a row without a code shows none")
    # The files as the server made them, saved with the token.
    for name in ("results.csv", "sheets.pdf"):
        link = page.field("file-" + name.replace(".", "-"))
        check(link.get_attribute("href").endswith(state["files"][name]), link.get_attribute("href"))
        with tempfile.TemporaryDirectory() as folder:
            page.downloads(folder)
            link.click()
            saved = page.downloaded(folder, name[-4:])
        check(saved == plant.call("GET", state["files"][name])[2], f"{name} is the server's")
    # Files still being made once the list is done: the page keeps asking, shows each file as
    # it comes and says which are still to come. The server is made to say so by the page's
    # own fetch, which answers the first two asks with the files as they were a moment ago.
    page.driver.execute_script("""
        const real = window.fetch;
        let asked = 0;
        window.fetch = async (path, options) => {
          const response = await real(path, options);
          if (!/\\/api\\/v1\\/order-lists\\/[0-9a-f]{24}$/.test(path) || ++asked > 2)
            return response;
          const list = await response.json();
          const pending = asked === 1 ? ['sheets.pdf', 'labels.pdf'] : ['labels.pdf'];
          for (const name of pending) delete list.files[name];
          list.filesPending = pending;
          return new Response(JSON.stringify(list), {status: 200});
        };
        window.pendingSeen = [];
        new MutationObserver(() => window.pendingSeen.push(
          document.getElementById('order-list-pending').hidden ? '' :
          document.getElementById('order-list-pending').textContent + '|' +
          document.getElementById('file-sheets-pdf').hidden))
          .observe(document.getElementById('order-list-pending'),
                   {attributes: true, childList: true, characterData: true, subtree: true});""")
    page.driver.find_element(By.CSS_SELECTOR, "#earlier-lists button").click()
    page.wait(lambda d: d.execute_script("return window.pendingSeen.includes('')"))
    seen = page.driver.execute_script("return window.pendingSeen")
    check(seen[:3] == ["Ещё готовятся: sheets.pdf, labels.pdf|true",
                       "Ещё готовятся: labels.pdf|false", ""], f"while the files come: {seen}")
    check(page.shown("file-labels-pdf") and page.shown("file-sheets-pdf"), "every file at last")
    # Opened again from the lists sent.
    page.open()
    page.wait(lambda d: page.driver.find_elements(By.CSS_SELECTOR, "#earlier-lists button"))
    check(not page.rows("order-rows"), "no list shown yet")
    page.driver.find_element(By.CSS_SELECTOR, "#earlier-lists button").click()
    page.wait(lambda d: len(page.rows("order-rows")) == len(orders))


def test_the_history_finds_the_orders_of_a_list_sent(page):
    plant = page.plant
    page.open()
    page.sign_in("planner")
    page.field("order-file").send_keys(os.path.join(DOCS, "orders.example.csv"))
    page.field("orders-submit").click()
    page.wait(lambda d: page.field("order-list-state").text.startswith("готов"), timeout=120)
    _, lists = plant.json("GET", "/api/v1/order-lists")
    sent = lists["orderLists"][0]
    # A customer's orders from a day on, as a planner types the customer: in lower case.
    page.type("history-customer", "ромашка")
    page.driver.execute_script("document.getElementById('history-from').value = '2026-12-15'")
    page.field("history-find").click()
    query = "customer=" + urllib.parse.quote("ромашка") + "&from=2026-12-15&limit=50"
    _, answer = plant.json("GET", "/api/v1/order-history?" + query)
    check(answer["orders"] and any(o["listId"] == sent["id"] for o in answer["orders"]),
          f"the list sent is in the history: {answer}")
    page.wait(lambda d: len(page.rows("history-rows")) == len(answer["orders"]))
    units = {"boxes": "ящ.", "bundles": "пач."}
    for row, order in zip(page.rows("history-rows"), answer["orders"]):
        shown = lambda value: "" if value is None else str(value)
        # Days as the lists write them, not as the API gives them.
        day = re.sub(r"^(\d{4})-(\d\d)-(\d\d)$", r"\3.\2.\1", shown(order["date"]))
        check(row[:7] == [day, order["order"], order["customer"], order["code"],
                          order["quantity"] + " " + units[order["unit"]],
                          shown(order["bundles"]), shown(order["pallets"])],
              f"the row {row} shows the order {order}")
        check(row[7].startswith(order["listName"] + ", ") and row[8] == shown(order["problem"]),
              f"the list and the problem {row}")
    totals = answer["total"]
    check(page.field("history-totals").text == f"Найдено заказов: {totals['orders']}, из них с "
          f"отказом: {totals['refused']}; поддонов: {totals['pallets']}",
          page.field("history-totals").text)
    # A search that finds nothing says so; a date the server refuses is said in its words.
    page.type("history-customer", "нет такого заказчика")
    page.field("history-find").click()
    page.wait(lambda d: page.shown("history-none") and not page.rows("history-rows"))
    page.driver.execute_script("document.getElementById('history-to').value = '2026-12-01'")
    page.type("history-customer", "")
    page.field("history-find").click()
    page.wait(lambda d: "to:" in page.message())


def test_labels_and_pattern_are_the_load_on_the_screen(page):
    plant = page.plant
    page.open()
    page.sign_in("planner")
    for id, value in (("bundle-length", "600"), ("bundle-width", "400"),
                      ("bundle-height", "300"), ("bundle-count", "40")):
        page.type(id, value)
    page.field("bundle-count").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated())
    # Changed but not calculated: what the screen shows is no longer the fields'.
    page.type("bundle-count", "41")
    page.field("download-pattern").click()
    page.wait(lambda d: "Нажмите «Расчет»" in page.message())
    page.field("bundle-count").send_keys(Keys.ENTER)
    page.wait(lambda d: page.calculated())
    with tempfile.TemporaryDirectory() as folder:
        page.downloads(folder)
        page.field("download-json").click()
        report = json.loads(page.downloaded(folder, ".json"))
        page.field("download-pattern").click()
        pattern = page.downloaded(folder, ".csv")
        page.field("download-labels").click()
        labels = page.downloaded(folder, ".pdf")
    body = json.dumps(report["inputs"]).encode()
    headers = {"Content-Type": "application/json"}
    expected = plant.call("POST", "/api/v1/report?output=pattern-csv", body, headers=headers)
    check(expected[0] == 200 and pattern == expected[2], "the pattern is the server's for the load")
    check(report["inputs"]["bundlesInOrder"] == 41, "of the load on the screen")
    check(labels.startswith(b"%PDF"), "a PDF")
    with tempfile.NamedTemporaryFile(suffix=".pdf") as file:
        file.write(labels)
        file.flush()
        info = subprocess.run(["pdfinfo", file.name], capture_output=True, text=True).stdout
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    check(pages == report["order"]["pallets"], f"{pages} labels for {report['order']['pallets']}")


def test_opened_from_a_file_it_has_no_server(page):
    page.open(site_url(SITE) + "#600x400x300")
    time.sleep(0.5)
    check(not page.shown("token") and not page.shown("plant")
          and not page.shown("download-labels"), "nothing of the server's")
    check(page.driver.execute_script("return document.body.dataset.server") is None, "no server")


def test_axe_and_the_console_with_the_server(page):
    source = open(AXE, encoding="utf-8").read()
    page.browser.console()
    page.open(page.plant.origin + "/index.html#410x310x100")
    page.wait(lambda d: d.execute_script("return document.body.dataset.server === '1'"))
    states = [("signing in", None), ("signed in", lambda: page.sign_in("planner")),
              ("a list", lambda: (page.field("order-file").send_keys(
                  os.path.join(DOCS, "orders.example.csv")), page.field("orders-submit").click(),
                  page.wait(lambda d: page.field("order-list-state").text.startswith("готов"),
                            timeout=120))),
              ("the editor", lambda: page.field("product-add").click())]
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
    check(page.calculated(), "the page calculates under the server's policy")
    errors = [text for level, text in page.browser.console() if level in ("SEVERE", "WARNING")]
    check(not errors, f"console: {errors}")


def test_screenshots(page):
    """Not a check: the new parts at the two sizes, for a person to look at."""
    folder = os.environ.get("STOWLY_SHOTS")
    if not folder:
        return
    page.open(page.plant.origin + "/index.html#600x400x300")
    page.sign_in("planner")
    page.field("order-file").send_keys(os.path.join(DOCS, "orders.example.csv"))
    page.field("orders-submit").click()
    page.wait(lambda d: page.field("order-list-state").text.startswith("готов"), timeout=120)
    page.field("product-add").click()
    for width, height in ((1400, 1000), (800, 1280)):
        page.browser.resize(width, height)
        for part in ("header", "products", "orders", "history"):
            page.driver.execute_script(
                "document.querySelector(arguments[0]).scrollIntoView()",
                "header" if part == "header" else "#" + part)
            time.sleep(0.3)
            page.driver.save_screenshot(os.path.join(folder, f"{part}-{width}x{height}.png"))
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


ONLY = sys.argv[sys.argv.index("-k") + 1] if "-k" in sys.argv else ""
TESTS = [value for name, value in sorted(globals().items())
         if name.startswith("test_") and ONLY in name]


def main():
    failures = 0
    plant = Plant()
    try:
        for test in TESTS:
            browser = Browser()
            try:
                test(Page(browser, plant))
                print(f"ok    {test.__name__}")
            except Exception:
                failures += 1
                print(f"FAIL  {test.__name__}")
                traceback.print_exc()
            finally:
                browser.close()
    finally:
        plant.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
