#!/usr/bin/env python3
"""Checks stowly-cli --orders --json against docs/orders.schema.json over a table of lists.

Each calculated order holds the single report's object, checked against the report's own
schema through the orders schema's reference to it; the counts must add up and the lines
must follow the list.
Usage: orders_schema_test.py STOWLY_CLI ORDERS_SCHEMA REPORT_SCHEMA
"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

CATALOGUE = [
    ["410x300x100", "--overhang", "50x0", "--bundle-weight", "12.5", "--save-product", "L-410"],
    ["--box", "400x300x200", "--per-bundle", "10", "--box-weight", "350", "--pallet", "EUR",
     "--save-product", "A-1507"],
]

# Lists that between them give calculated and refused rows of every kind.
LISTS = {
    "codes.csv": "\ufeffЗаказ;Код;Количество;Ед. изм.;Заказчик;Дата\n"
                 "77;L-410;1000;пачки;ООО «Ромашка»;14.12.2026\n"
                 "78;X-9;10;;;\n"
                 "79;A-1507;1001;ящики;;\n"
                 "80;L-410;много;;;\n"
                 "81;L-410\n",
    "sizes.csv": "bundle,quantity,pallet\n410x310x100,500,EUR2\n600x400,5,\n2000x2000x100,3,\n"
                 "600x400x150,0,1100x1100\n",
    # Four part pallets of one customer's day that stack on one, and others that do not.
    "day.csv": "заказ;заказчик;дата;пачка;количество\n"
               "A-1;ООО Ромашка;14.12.2026;600x400x150;52\n"
               "A-2;ООО Ромашка;14.12.2026;400x300x150;16\n"
               "A-3;ООО Ромашка;14.12.2026;590x390x100;6\n"
               "A-4;ООО Ромашка;14.12.2026;600x400x150;60\n"
               "B-1;АО Север;15.12.2026;600x400x300;30\n"
               "C-1;;14.12.2026;600x400x300;5\n",
}
OPTIONS = [[], ["--advice"], ["--max-height", "1500", "--pallet", "EUR2", "--alternate"],
           ["--consolidate", "--bundle-weight", "10"], ["--consolidate", "--truck", "trailer"]]


# The cells an order's row may leave empty, or its list may not have: an order says only those
# its list gave it, so a reader tells a missing cell from an empty text.
ROW_CELLS = {"order", "customer", "date", "code"}


def check_own_objects(schema, path="$"):
    """Every object of the orders schema lists all its members as required but a row's cells,
    forbids others and describes each."""
    failures = []
    if isinstance(schema, dict):
        if "properties" in schema:
            if schema.get("additionalProperties") is not False:
                failures.append(f"{path}: does not forbid undocumented members")
            optional = ROW_CELLS if path.startswith("$/properties/orders/items/") else set()
            if sorted(schema.get("required", [])) != sorted(set(schema["properties"]) - optional):
                failures.append(f"{path}: not every member is required")
            for name, member in schema["properties"].items():
                if not member.get("description"):
                    failures.append(f"{path}/{name}: no description")
        for key, value in schema.items():
            failures += check_own_objects(value, f"{path}/{key}")
    elif isinstance(schema, list):
        for i, value in enumerate(schema):
            failures += check_own_objects(value, f"{path}[{i}]")
    return failures


def main():
    cli, orders_path, report_path = sys.argv[1:4]
    with open(orders_path, encoding="utf-8") as f:
        orders_schema = json.load(f)
    with open(report_path, encoding="utf-8") as f:
        report_schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(orders_schema)
    failures = check_own_objects(orders_schema)
    resolver = jsonschema.RefResolver.from_schema(
        orders_schema, store={report_schema["$id"]: report_schema})
    validator = jsonschema.Draft202012Validator(orders_schema, resolver=resolver)
    checked = 0
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=work)
        catalogue = os.path.join(work, "catalogue.sqlite")
        for product in CATALOGUE:
            subprocess.run([cli, "--catalogue", catalogue, *product], check=True,
                           capture_output=True, env=env, timeout=60)
        for name, text in LISTS.items():
            path = os.path.join(work, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            rows = sum(1 for line in text.splitlines()[1:] if line.strip(";, "))
            for options in OPTIONS:
                label = " ".join([name, *options])
                run = subprocess.run([cli, "--catalogue", catalogue, "--orders", path, "--json",
                                      *options], capture_output=True, text=True, env=env,
                                     timeout=120)
                if run.returncode not in (0, 2) or run.stderr:
                    failures.append(f"{label}: exit {run.returncode}: {run.stderr.strip()}")
                    continue
                try:
                    result = json.loads(run.stdout)
                except json.JSONDecodeError as error:
                    failures.append(f"{label}: not JSON: {error}")
                    continue
                checked += 1
                for error in validator.iter_errors(result):
                    where = "/".join(str(p) for p in error.absolute_path) or "(top)"
                    failures.append(f"{label}: {where}: {error.message}")
                summary = result.get("summary", {})
                refused = sum(1 for o in result.get("orders", []) if "error" in o)
                if (summary.get("rows") != rows or len(result.get("orders", [])) != rows
                        or summary.get("refused") != refused
                        or summary.get("calculated") != rows - refused):
                    failures.append(f"{label}: the counts do not add up: {summary}")
                if (run.returncode == 0) != (refused == 0):
                    failures.append(f"{label}: exit {run.returncode} with {refused} refused")
                # Each consolidated order names a pallet that lists it, and no other does.
                riding = {seg["line"]: pallet["pallet"]
                          for pallet in result.get("consolidated") or []
                          for seg in pallet["segments"]}
                named = {o["line"]: o["consolidatedPallet"] for o in result.get("orders", [])
                         if o.get("consolidatedPallet") is not None}
                if named != riding:
                    failures.append(f"{label}: orders and pallets disagree: {named} {riding}")
                if "--consolidate" in options and name == "day.csv" and (
                        riding != {2: 1, 3: 1, 4: 1, 5: 1}
                        or summary.get("palletsConsolidated") != summary.get("palletsSeparate") - 3):
                    failures.append(f"{label}: the day's part pallets not consolidated: "
                                    f"{riding} {summary}")
                lines = [o.get("line") for o in result.get("orders", [])]
                if lines != sorted(lines) or (lines and lines[0] != 2):
                    failures.append(f"{label}: lines out of order: {lines}")
    for failure in failures:
        print("FAILED:", failure)
    print(f"{checked} lists checked, {len(failures)} failures")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
