#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmar::solver {

// Every file the programs write is written whole to a new file beside its name and renamed
// over it only then, so that an existing file is either replaced by the whole output or left
// as it was. A name that exists and is not a regular file (a device, a FIFO, a directory, a
// socket, or a link to one) is refused before anything is written: renaming over it would
// put a regular file in place of /dev/null or of a FIFO a reader waits on.
// Returns why `file` cannot be written so ("'/dev/null' is not a regular file but a
// character device"), or nothing.
std::optional<std::string> output_file_problem(const std::filesystem::path& file);

}  // namespace velmar::solver
