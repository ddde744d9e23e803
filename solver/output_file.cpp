#include "solver/output_file.h"

#include <system_error>

namespace velmar::solver {

namespace {

const char* kind_of(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a directory";
        case std::filesystem::file_type::character:
            return "a character device";
        case std::filesystem::file_type::block:
            return "a block device";
        case std::filesystem::file_type::fifo:
            return "a FIFO";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "no file of a kind it can replace";
    }
}

}  // namespace

std::optional<std::string> output_file_problem(const std::filesystem::path& file) {
    if (file.empty()) return std::string("the output has no file name");
    std::error_code error;
    // The link's target is what a reader of the name meets.
    const auto status = std::filesystem::status(file, error);
    if (error || status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular)
        return std::nullopt;
    return "'" + file.string() + "' is not a regular file but " + kind_of(status.type()) +
           "; nothing was written";
}

}  // namespace velmar::solver
