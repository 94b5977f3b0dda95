#!/usr/bin/env python3
"""Turns the API's whole description (docs/bundle_openapi.py's JSON) into C++ the server answers
it from.

Usage: embed_openapi.py OPENAPI_JSON OUTPUT_CPP
"""
import sys


def main():
    source, target = sys.argv[1:3]
    with open(source, "rb") as f:
        data = f.read()
    lines = ["// Made from the bundled docs/openapi.yaml by server/embed_openapi.py: do not edit.",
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
