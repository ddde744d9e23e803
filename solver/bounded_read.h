#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmar::solver {

// Every file and stream the programs read is read whole, up to a bound stated for its kind.
// The bound is counted while reading, not taken from the file's size: a device, a FIFO or
// a link to one has no size, and /dev/zero never ends.
inline constexpr std::size_t megabyte = std::size_t{1} << 20;

struct BoundedRead {
    enum class Fault {
        none,
        cannot_open,  // `reason` says why
        directory,
        too_large,    // more than the bound: the rest was never read
        cannot_read,  // `reason` says why
    };
    std::string bytes;  // empty unless fault is none
    Fault fault = Fault::none;
    std::string reason;
};

// Reads `file` whole, or as far as tells that it holds more than `most` bytes.
BoundedRead read_bounded(const std::filesystem::path& file, std::size_t most);
// The same for an open stream (standard input).
BoundedRead read_bounded(std::FILE* stream, std::size_t most);

// The bound as a user reads it: "1 MB", "256 MB", or "1,000 bytes".
std::string bound_text(std::size_t most);

// One clause for a read that failed, about `subject` ("the language model file x.vlu",
// "standard input"): "cannot read ...: No such file or directory", "... is a directory,
// not a file", "... is larger than 1 MB".
std::string read_fault_text(const BoundedRead& read, std::string_view subject, std::size_t most);

}  // namespace velmar::solver
