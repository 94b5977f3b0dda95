"""The browser edition's speed in headless Chromium; it reports and asserts nothing.

  bench.py <site>

- cold load: a fresh browser profile opens index.html#600x400x300 from file://; the time from
  the navigation's start to the first picture standing in the page;
- a typical load: "Расчет" for 600x400x300 on the EUR pallet: from the click to the worker's
  answer, to the lines and the picture in the page, and to the frame that shows them painted
  (median of 30);
- the largest picture: 20x20x20 on 1200x800, 220,800 bundles, the same way (median of 5);
- the page's thread under a large load: 37x23x5 with 999 mm overhangs, the longest task the
  page ran from the click until the picture and the advice stand (the core works and a large
  picture is painted in a worker), and the time to the figures and to the picture;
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
if (arguments[3]) {
  document.getElementById('overhang-length').value = arguments[3];
  document.getElementById('overhang-width').value = arguments[3];
}
document.getElementById('bundle-length').dispatchEvent(new Event('input', {bubbles: true}));
const shown = performance.getEntriesByName('stowly-shown').length;
let longest = 0;
const observer = new PerformanceObserver((list) => {
  for (const task of list.getEntries()) longest = Math.max(longest, task.duration);
});
observer.observe({ type: 'longtask' });
const start = performance.now();
document.getElementById('calculate').click();
// The answer comes from the worker; a task after the next frame's callbacks runs once that
// frame, with the new figures, has been painted. A large picture comes after them, painted in the
// worker, and the advice after it: the page's longest task is taken until both stand.
const pictured = () => document.querySelector('#picture svg, #picture canvas[role=img]');
const advised = () => {
  const advice = document.getElementById('advice-lines');
  return advice.children.length && advice.textContent !== searching;
};
const picture = document.getElementById('picture');
picture.replaceChildren();
const searching = 'Ищу лучшую схему слоя…';
let painted = 0;
const wait = () => {
  if (performance.getEntriesByName('stowly-shown').length === shown) { setTimeout(wait, 1); return; }
  const inPage = performance.now() - start;
  const core = performance.getEntriesByName('stowly-calculation')[0].duration;
  requestAnimationFrame(() => setTimeout(() => {
    const frame = performance.now() - start;
    const polygons = document.querySelectorAll('#picture polygon').length;
    const rest = () => {
      if (!painted && pictured()) painted = performance.now() - start;
      if (!painted || !advised()) { setTimeout(rest, 5); return; }
      observer.disconnect();
      done([frame, polygons, inPage, core, longest, painted]);
    };
    rest();
  }, 0));
};
wait();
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
                                                       "1200", "800", "") for _ in range(30)]
        large = [browser.driver.execute_async_script(CLICK_TO_FRAME, ["20", "20", "20"],
                                                     "1200", "800", "") for _ in range(5)]
        overhangs = [browser.driver.execute_async_script(CLICK_TO_FRAME, ["37", "23", "5"],
                                                         "1200", "800", "999") for _ in range(3)]
    finally:
        browser.close()
    size = sum(os.path.getsize(os.path.join(site, name)) for name in os.listdir(site))
    print(f"cold file:// load to the first picture: median {statistics.median(cold):.0f} ms "
          f"(runs: {', '.join(f'{t:.0f}' for t in cold)})")
    for name, runs in (("typical load 600x400x300", typical),
                       ("20x20x20 on 1200x800 (220,800 bundles)", large)):
        print(f"{name}, calculation and picture: median "
              f"{statistics.median(r[3] for r in runs):.1f} ms from the click to the worker's answer, "
              f"{statistics.median(r[2] for r in runs):.1f} ms to the page, "
              f"{statistics.median(r[0] for r in runs):.1f} ms to the painted frame "
              f"({runs[0][1]} polygons in the page)")
    for name, runs in (("37x23x5 with 999 mm overhangs", overhangs),
                       ("20x20x20 on 1200x800", large)):
        print(f"{name}: the page's longest task until the picture and the advice stand "
              f"{max(r[4] for r in runs):.0f} ms (runs: {', '.join(f'{r[4]:.0f}' for r in runs)}); "
              f"median {statistics.median(r[0] for r in runs):.0f} ms to the painted frame with "
              f"the figures, {statistics.median(r[5] for r in runs):.0f} ms to the picture")
    print(f"site: {size} bytes ({size / 1048576:.2f} MiB) in {len(os.listdir(site))} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
