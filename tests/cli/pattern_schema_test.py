#!/usr/bin/env python3
"""Checks stowly-cli --pattern-json against docs/pattern.schema.json over a table of loads.

The schema is held to the same rules as the report's (see report_schema_test.py): every member
documented with its unit, all of them required, none undocumented.
Usage: pattern_schema_test.py STOWLY_CLI SCHEMA
"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

from report_schema_test import check_schema

# Loads that between them give every member each of its values.
LOADS = [
    ["600x400x300"],
    ["410x300x100", "--overhang", "50x0", "--alternate"],  # overhanging, mirrored across the width
    ["410", "300", "100", "--pallet", "800x1200", "--overhang", "0x50"],  # turned
    ["410x310x100", "--pattern-layer", "best", "--alternate", "--pattern-origin", "centre"],
    ["600x400x300", "--pattern-layer", "best", "--alternate"],  # the mirror changes nothing
    ["411x301x100", "--max-height", "1000", "--pattern-origin", "centre"],  # centres at halves
    ["600x400x150", "--bundle-weight", "10", "--max-gross", "400"],  # layers cut by weight
]


def main():
    cli, schema_path = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    failures = check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    env = dict(os.environ, LC_ALL="C.UTF-8")
    seen = {"origin": set(), "layerKind": set(), "evenLayers": set(), "turned": set()}
    with tempfile.TemporaryDirectory() as runtime:
        env["XDG_RUNTIME_DIR"] = runtime
        path = os.path.join(runtime, "pattern.json")
        for load in LOADS:
            name = " ".join(load)
            run = subprocess.run([cli, *load, "--pattern-json", path], capture_output=True,
                                 text=True, env=env, timeout=60)
            if run.returncode != 0:
                failures.append(f"{name}: exit {run.returncode}: {run.stderr.strip()}")
                continue
            with open(path, encoding="utf-8") as f:
                pattern = json.load(f)
            for error in validator.iter_errors(pattern):
                where = "/".join(str(p) for p in error.absolute_path) or "(top)"
                failures.append(f"{name}: {where}: {error.message}")
            for key in ("origin", "layerKind", "evenLayers"):
                seen[key].add(pattern.get(key))
            seen["turned"].add(pattern.get("pallet", {}).get("turned"))
    expected = {"origin": {"corner", "centre"}, "layerKind": {"two-block", "best"},
                "evenLayers": {"same", "mirrored-across-width"}, "turned": {False, True}}
    for key, values in expected.items():
        if not values <= seen[key]:
            failures.append(f"the loads never give {key} {sorted(map(str, values - seen[key]))}")
    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(LOADS)} loads checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
