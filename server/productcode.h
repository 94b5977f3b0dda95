#pragma once

#include <optional>
#include <string>

// Whether a product may be stored under `code`: what is wrong with it, or none. A code is a
// path segment of the API and a key planners type and search for, so it is refused when it is
// empty, not UTF-8, holds a control character, begins or ends with a space (two products
// would look alike), or is a fixed segment of the API's paths under /products/ (export,
// import), under which the product could never be read back.
std::optional<std::string> ProductCodeProblem(const std::string& code);
