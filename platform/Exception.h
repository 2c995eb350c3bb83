// The platform's exception classes: an exception carries a message for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace kelvane {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Raised when the system refuses a resource such as a timer.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

inline constexpr const char* SNoTimers = "Not enough timers available";

} // namespace kelvane
