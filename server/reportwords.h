#pragma once

#include "server/problems.h"

#include <string>

class RequestError;

// The report's refusals as the API answers them: in the window's Russian, whatever language
// the report's own message is in, naming the member of the request document at fault.

// A document that does not read: 400 invalid-request.
Problem DocumentProblem(const RequestError& error);

// A document that reads but whose values the report refuses, given the report's message as it
// prints it after "stowly-cli: ": 422 refused-input.
Problem RefusalProblem(const std::string& message);
