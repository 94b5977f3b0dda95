#!/usr/bin/env python3
"""Checks answers of stowly-server against its API's description as it serves it (docs/openapi.yaml
made whole with the schemas of docs/ by docs/bundle_openapi.py): every answer's status and media
type must be described for its operation, and a JSON body must be valid against the schema the
description gives for it.

Usage: check_answers.py OPENAPI_YAML ANSWERS_JSONL
Each line of ANSWERS_JSONL: {"method", "path" (the description's template), "status",
"type" (the Content-Type), "body"}. Prints each answer that does not match; exit status 1 then.
"""
import json
import sys

import jsonschema
import yaml


def main():
    openapi_path, answers_path = sys.argv[1:3]
    with open(openapi_path, encoding="utf-8") as f:
        openapi = yaml.safe_load(f)
    # Every reference ("#/components/...") resolves against the description itself.
    resolver = jsonschema.RefResolver("", openapi)
    failures = []
    checked = 0
    with open(answers_path, encoding="utf-8") as f:
        for line in f:
            answer = json.loads(line)
            where = f'{answer["method"]} {answer["path"]} {answer["status"]}'
            operation = openapi["paths"].get(answer["path"], {}).get(answer["method"].lower())
            if operation is None:
                failures.append(f"{where}: no such operation in the description")
                continue
            response = operation["responses"].get(str(answer["status"]))
            if response is None:
                failures.append(f"{where}: the status is not described")
                continue
            if "$ref" in response:
                _, response = resolver.resolve(response["$ref"])
            content = response.get("content")
            if not content:
                if answer["body"]:
                    failures.append(f"{where}: a body where none is described")
                continue
            media = answer["type"].split(";")[0].strip()
            if media not in content:
                failures.append(f"{where}: {media} is not described")
                continue
            if media.endswith("json"):
                try:
                    body = json.loads(answer["body"])
                    jsonschema.Draft202012Validator(content[media]["schema"],
                                                    resolver=resolver).validate(body)
                except (ValueError, jsonschema.ValidationError) as error:
                    message = getattr(error, "message", str(error))
                    failures.append(f"{where}: {message[:300]}")
                    continue
            checked += 1
    for failure in failures:
        print(failure)
    print(f"{checked} answers match the description, {len(failures)} do not")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
