"""The browser edition's speed in headless Chromium; it reports and asserts nothing.

  bench.py <site>

- cold load: a fresh browser profile opens index.html#600x400x300 from file://; the time from
  the navigation's start to the first picture standing in the page;
- a typical load: "Расчет" for 600x400x300 on the EUR pallet, from the click to the next frame
  with the lines and the picture in the page (median of 30);
- the largest picture: 20x20x20 on 1200x800, 220,800 bundles, the same way (median of 5);
- the site: the bytes of every file in it.
"""

import os
import statistics
import sys

from browser import Browser, site_url

CLICK_TO_FRAME = """
const done = arguments[arguments.length - 1];
const sizes = arguments[0];
['bundle-length', 'bundle-width', 'bundle-height'].forEach((id, i) => {
  document.getElementById(id).value = sizes[i];
});
document.getElementById('pallet-length').value = arguments[1];
document.getElementById('pallet-width').value = arguments[2];
const start = performance.now();
document.getElementById('calculate').click();
// The calculation's DOM work follows the click's microtasks; the frame after it shows it.
setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() =>
  done([performance.now() - start, document.querySelectorAll('#picture polygon').length]))), 0);
"""


def main():
    site = sys.argv[1]
    url = site_url(site)
    cold = []
    for _ in range(5):
        browser = Browser()
        try:
            browser.driver.get(url + "#600x400x300")
            browser.driver.implicitly_wait(0)
            cold.append(browser.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                const wait = () => {
                  const mark = performance.getEntriesByName('stowly-first-picture')[0];
                  if (mark) done(mark.startTime); else setTimeout(wait, 5);
                };
                wait();"""))
        finally:
            browser.close()
    browser = Browser()
    try:
        browser.driver.get(url)
        browser.driver.execute_async_script("Stowly.ready.then(arguments[0])")
        typical = [browser.driver.execute_async_script(CLICK_TO_FRAME, ["600", "400", "300"],
                                                       "1200", "800") for _ in range(30)]
        large = [browser.driver.execute_async_script(CLICK_TO_FRAME, ["20", "20", "20"],
                                                     "1200", "800") for _ in range(5)]
    finally:
        browser.close()
    size = sum(os.path.getsize(os.path.join(site, name)) for name in os.listdir(site))
    print(f"cold file:// load to the first picture: median {statistics.median(cold):.0f} ms "
          f"(runs: {', '.join(f'{t:.0f}' for t in cold)})")
    print(f"typical load 600x400x300, calculation and picture: median "
          f"{statistics.median(t for t, _ in typical):.1f} ms ({typical[0][1]} polygons)")
    print(f"20x20x20 on 1200x800 (220,800 bundles), calculation and picture: median "
          f"{statistics.median(t for t, _ in large):.0f} ms ({large[0][1]} polygons)")
    print(f"site: {size} bytes ({size / 1048576:.2f} MiB) in {len(os.listdir(site))} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
