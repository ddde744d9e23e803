#pragma once

#include <string>

namespace velmar::toolkit {

// Input refused, with the message the command line prints before it exits with 1 (UTF-8, one
// line). Nothing is changed or written.
struct Refused {
    std::string message;
};

// A request the command line would not take, with the message it prints before it exits with 2.
struct UsageError {
    std::string message;
};

}  // namespace velmar::toolkit
