#pragma once

#include <string>

// The API's description (docs/openapi.yaml), turned into JSON when the server is built.
const std::string& OpenApiJson();
