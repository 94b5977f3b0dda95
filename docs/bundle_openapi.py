#!/usr/bin/env python3
"""Makes the API's description whole: docs/openapi.yaml with the JSON schemas it refers to
(docs/*.schema.json) put into its components.schemas, every reference to them pointing there,
so that the document resolves by itself for any client or tool. The schemas stay the one source
of truth; this runs at build time and its output is what the server answers and the linters read.

Usage: bundle_openapi.py OPENAPI_YAML DOCS_DIR OUT_YAML OUT_JSON
"""
import glob
import json
import os
import sys

import yaml

SCHEMA_BASE = "https://stowly.example/"


def component_name(file_name):
    """request.schema.json -> RequestDocument: the name the schema has among the components."""
    stem = file_name[: -len(".schema.json")]
    return stem[:1].upper() + stem[1:] + "Document"


def bundled_ref(ref, own):
    """The reference as it points inside the whole document; `own` is the component the
    reference is written in (None for the description itself)."""
    target, _, fragment = ref.partition("#")
    if target.startswith(SCHEMA_BASE):
        target = target[len(SCHEMA_BASE):]
    if not target:
        if own is None:
            return ref
        return "#/components/schemas/" + own + fragment
    if not target.endswith(".schema.json") or "/" in target:
        raise SystemExit(f"bundle_openapi: a reference to no schema of docs/: {ref}")
    return "#/components/schemas/" + component_name(target) + fragment


def rewritten(node, own, names):
    if isinstance(node, dict):
        result = {}
        for key, value in node.items():
            if key == "$ref" and isinstance(value, str):
                result[key] = bundled_ref(value, own)
                target = result[key][len("#/components/schemas/"):].split("/")[0]
                if result[key].startswith("#/components/schemas/") and target not in names:
                    raise SystemExit(f"bundle_openapi: {value} names no schema")
            else:
                result[key] = rewritten(value, own, names)
        return result
    if isinstance(node, list):
        return [rewritten(item, own, names) for item in node]
    return node


def main():
    source, docs, out_yaml, out_json = sys.argv[1:5]
    with open(source, encoding="utf-8") as f:
        document = yaml.safe_load(f)
    schemas = {}
    for path in sorted(glob.glob(os.path.join(docs, "*.schema.json"))):
        with open(path, encoding="utf-8") as f:
            schema = json.load(f)
        # Inside the description a schema is known by its place, not by an address of its own.
        schema.pop("$id", None)
        schema.pop("$schema", None)
        schemas[component_name(os.path.basename(path))] = schema
    components = document.setdefault("components", {}).setdefault("schemas", {})
    names = set(components) | set(schemas)
    for name in schemas:
        if name in components:
            raise SystemExit(f"bundle_openapi: components.schemas has {name} already")
    bundled = rewritten(document, None, names)
    bundled["components"]["schemas"].update(
        {name: rewritten(schema, name, names) for name, schema in schemas.items()})
    os.makedirs(os.path.dirname(os.path.abspath(out_yaml)), exist_ok=True)
    with open(out_yaml, "w", encoding="utf-8") as f:
        f.write("# Made from docs/openapi.yaml and docs/*.schema.json by docs/bundle_openapi.py: "
                "do not edit.\n")
        yaml.safe_dump(bundled, f, allow_unicode=True, sort_keys=False, width=100)
    with open(out_json, "w", encoding="utf-8") as f:
        json.dump(bundled, f, ensure_ascii=False, separators=(",", ":"))


if __name__ == "__main__":
    main()
