#!/usr/bin/env python3
"""Turns the API's description from YAML into the JSON the server answers with, as C++.

Usage: embed_openapi.py OPENAPI_YAML OUTPUT_CPP
"""
import json
import sys

import yaml


def main():
    source, target = sys.argv[1:3]
    with open(source, encoding="utf-8") as f:
        document = yaml.safe_load(f)
    text = json.dumps(document, ensure_ascii=False, separators=(",", ":"))
    data = text.encode("utf-8")
    lines = ["// Made from docs/openapi.yaml by server/embed_openapi.py: do not edit.",
             '#include "server/openapi.h"', "",
             "namespace {", "const unsigned char Bytes[] = {"]
    for start in range(0, len(data), 24):
        lines.append("    " + ", ".join(str(b) for b in data[start:start + 24]) + ",")
    lines += ["};", "} // namespace", "",
              "const std::string& OpenApiJson() {",
              "    static const std::string json(reinterpret_cast<const char*>(Bytes), sizeof Bytes);",
              "    return json;", "}", ""]
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
