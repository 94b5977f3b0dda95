"""The browser's picture is stowly-cli's picture: Stowly.pictureSvg in headless Chromium against
the command line's --svg on thousands of random loads, bundle sizes from 1 mm, every named
colour and others, the text on and off, visible-only and full pictures, picture sizes and
overhangs that move the view's scale. The pictures are compared by digest; a load whose
digests differ is compared polygon by polygon and named.

  svg_equality_test.py <site> <svgreference> <stowly-cli> [loads]
"""

import hashlib
import os
import random
import re
import subprocess
import sys
import tempfile

from browser import Browser, site_url

COLOURS = ["clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal",
           "clGray", "clSilver", "clRed", "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua",
           "clWhite", "clMoneyGreen", "clSkyBlue", "clCream", "clMedGray"]


def size(rng):
    """A bundle side in whole millimetres from 1 up, small sizes as often as large ones."""
    band = rng.random()
    value = rng.randint(1, 9) if band < 0.2 else rng.randint(10, 99) if band < 0.45 \
        else rng.randint(100, 1500)
    return str(value)


def random_load(rng):
    length, width, height = size(rng), size(rng), size(rng)
    lf, wf, hf = float(length), float(width), float(height)
    # The pallet a few bundles across, so that a full picture stays a few thousand polygons.
    pallet_l = max(1, int(max(lf, wf) * rng.uniform(0.8, 5.5)) + rng.randint(0, 40))
    pallet_w = max(1, int(min(lf, wf) * rng.uniform(0.8, 5.5)) + rng.randint(0, 40))
    args = [f"{length}x{width}x{height}", "--pallet", f"{pallet_l}x{pallet_w}",
            "--max-height", str(max(1, int(hf * rng.uniform(0.5, 9)) + rng.randint(0, 200)))]
    if rng.random() < 0.5:
        args += ["--overhang", f"{rng.randint(0, 60)}x{rng.randint(0, 60)}"]
    colour = rng.random()
    if colour < 0.8:
        args += ["--color", rng.choice(COLOURS)]
    elif colour < 0.95:
        args += ["--color", "#%06x" % rng.randrange(1 << 24)]
    if rng.random() < 0.4:
        args.append("--no-text")
    if rng.random() < 0.3:
        args += ["--bundles", str(rng.randint(1, 5000))]
    if rng.random() < 0.25:
        args.append("--height-without-pallet")
    if rng.random() < 0.4:
        args.append("--svg-visible-only")
    if rng.random() < 0.5:
        args += ["--size", f"{rng.randint(60, 1600)}x{rng.randint(120, 1200)}"]
    return args


POLYGON = re.compile(r"<polygon [^>]*>")


def first_difference(expected, actual):
    a, b = POLYGON.findall(expected), POLYGON.findall(actual)
    for index, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"polygon {index}: {x} against {y}"
    if len(a) != len(b):
        return f"{len(a)} polygons against {len(b)}"
    return "the polygons agree; the rest of the document differs"


def main():
    site, reference, cli = sys.argv[1:4]
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 5000
    rng = random.Random(22)
    loads = [random_load(rng) for _ in range(count)]

    with tempfile.TemporaryDirectory(prefix="stowly-svg-") as folder:
        env = dict(os.environ, LC_ALL="C.UTF-8")
        listing = subprocess.run([reference, folder], input="\n".join(
            "\x1f".join(args) for args in loads) + "\n", capture_output=True, text=True,
            env=env, check=True).stdout.splitlines()
        expected = []
        for number, line in enumerate(listing):
            status = int(line.split(" ", 2)[1])
            path = os.path.join(folder, f"{number}.svg")
            if status == 0 and os.path.exists(path):
                with open(path, "rb") as svg:
                    expected.append(hashlib.sha256(svg.read()).hexdigest())
            else:
                expected.append("no picture")
        # The batch runner is stowly-cli's own report in one process: a sample through the
        # program itself shows it is.
        for number in range(0, count, max(1, count // 40)):
            path = os.path.join(folder, f"cli-{number}.svg")
            subprocess.run([cli] + loads[number] + ["--svg", path], capture_output=True, env=env)
            digest = "no picture"
            if os.path.exists(path):
                with open(path, "rb") as svg:
                    digest = hashlib.sha256(svg.read()).hexdigest()
            if digest != expected[number]:
                print(f"load {number} {loads[number]}: the batch runner is not stowly-cli")
                return 1

        browser = Browser()
        try:
            browser.driver.get(site_url(site))
            actual = browser.driver.execute_async_script("""
                const loads = arguments[0], done = arguments[arguments.length - 1];
                (async () => {
                  const digests = [];
                  for (const args of loads) {
                    let svg;
                    try { svg = await Stowly.pictureSvg(args); }
                    catch (e) { digests.push('no picture'); continue; }
                    const bytes = new TextEncoder().encode(svg);
                    const hash = await crypto.subtle.digest('SHA-256', bytes);
                    digests.push(Array.from(new Uint8Array(hash),
                      (b) => b.toString(16).padStart(2, '0')).join(''));
                  }
                  return digests;
                })().then(done, (e) => done(String(e)));
            """, loads)
            if not isinstance(actual, list):
                print("the page failed: " + str(actual))
                return 1
            differing = [n for n in range(count) if actual[n] != expected[n]]
            for number in differing[:5]:
                svg = browser.driver.execute_async_script(
                    "Stowly.pictureSvg(arguments[0]).then(arguments[1], "
                    "(e) => arguments[1]('no picture: ' + e.message))", loads[number])
                path = os.path.join(folder, f"{number}.svg")
                reference_svg = open(path, encoding="utf-8").read() \
                    if os.path.exists(path) else "no picture"
                print(f"load {number} {' '.join(loads[number])}: "
                      f"{first_difference(reference_svg, svg)}")
        finally:
            browser.close()
    pictures = sum(1 for digest in expected if digest != "no picture")
    print(f"{count} loads, {pictures} pictures, {len(differing)} differ")
    return 1 if differing or pictures < count * 0.8 else 0


if __name__ == "__main__":
    sys.exit(main())
