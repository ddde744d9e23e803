/*
 * Reads a file or an open stream into memory in chunks of 64 KiB and turns each failure into a
 * value the caller can put into words. The path overload checks the file's type and size first,
 * then joins the stream overload in read_rest, which alone enforces the bound. A caller tests
 * `fault` before using `bytes`, and gives read_fault_text the same `most` as the read, since the
 * result does not carry it.
 */
#include "solver/bounded_read.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "text/number_text.h"

namespace velmar::solver {

namespace {

BoundedRead fault(BoundedRead::Fault kind, std::string reason = {}) {
    BoundedRead read;
    read.fault = kind;
    read.reason = std::move(reason);
    return read;
}

// Reads the rest of `stream` after what `read` holds already.
BoundedRead read_rest(std::FILE* stream, std::size_t most, BoundedRead read) {
    char buffer[1 << 16];
    for (;;) {
        errno = 0;
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, stream);
        // The subtraction cannot wrap, as no append takes the string past `most`. With a bound of
        // 100,000, a first chunk of 65,536 leaves 34,464, so a second of 40,000 ends the read and
        // drops what was held.
        if (count > most - read.bytes.size()) return fault(BoundedRead::Fault::too_large);
        read.bytes.append(buffer, count);
        // A short count means the end or an error; only ferror tells which.
        if (count < sizeof buffer) break;
    }
    if (std::ferror(stream) != 0) {
        const int code = errno != 0 ? errno : EIO;
        return fault(
            code == EISDIR ? BoundedRead::Fault::directory : BoundedRead::Fault::cannot_read,
            std::strerror(code));
    }
    return read;
}

}  // namespace

BoundedRead read_bounded(std::FILE* stream, std::size_t most) {
    return read_rest(stream, most, {});
}

BoundedRead read_bounded(const std::filesystem::path& file, std::size_t most) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // On Linux fopen can open a directory for reading and only fread fails, so the test comes
    // first; read_rest still maps EISDIR for streams.
    if (!error && std::filesystem::is_directory(status))
        return fault(BoundedRead::Fault::directory);
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"),
                                                                 std::fclose);
    if (!stream)
        return fault(BoundedRead::Fault::cannot_open, std::strerror(errno != 0 ? errno : ENOENT));
    // A regular file's size spares the string its growth; the bound is still counted as read.
    BoundedRead read;
    if (!error && std::filesystem::is_regular_file(status)) {
        const auto size = std::filesystem::file_size(file, error);
        if (!error && size > most) return fault(BoundedRead::Fault::too_large);
        // The size is at most `most` here, so the cast loses nothing.
        if (!error) read.bytes.reserve(static_cast<std::size_t>(size) + 1);
    }
    return read_rest(stream.get(), most, std::move(read));
}

std::string bound_text(std::size_t most) {
    // 1,048,576 gives "1 MB", but 1,572,864 is no whole multiple and stays in bytes.
    if (most >= megabyte && most % megabyte == 0)
        return text::with_thousands(most / megabyte) + " MB";
    return text::with_thousands(most) + " bytes";
}

std::string read_fault_text(const BoundedRead& read, std::string_view subject, std::size_t most) {
    const std::string named(subject);
    switch (read.fault) {
        case BoundedRead::Fault::none:
            return {};
        case BoundedRead::Fault::cannot_open:
        case BoundedRead::Fault::cannot_read:
            return "cannot read " + named + ": " + read.reason;
        case BoundedRead::Fault::directory:
            return named + " is a directory, not a file";
        case BoundedRead::Fault::too_large:
            return named + " is larger than " + bound_text(most);
    }
    return {};
}

}  // namespace velmar::solver
