#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// The error report's text for a failure that ended a command: the message the user reads,
// followed by a full stop. The window shows it in a message box, the report on standard error.
std::string ErrorReportFor(const std::exception& failure);

// A failure a front end met as a value (an input that did not read, a calculation refused) and
// raises to end the running command: its text is the error report already.
class CommandFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
