#include "cli/output.h"

#include <algorithm>
#include <cstdio>

#include "cli/command.h"
#include "cli/standard_input.h"
#include "solver/bounded_read.h"
#include "text/control_characters.h"
#include "text/normalization.h"
#include "text/utf8.h"

namespace velmar::cli {

int print_output(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        print_error("cannot write to standard output");
        return exit_refused;
    }
    return 0;
}

std::optional<std::string> summary_printed(const std::string& summary, const QString& file) {
    if (std::fwrite(summary.data(), 1, summary.size(), stdout) != summary.size() ||
        std::fflush(stdout) != 0)
        return "cannot write to standard output; " + file.toStdString() + " was not written";
    return std::nullopt;
}

void print_error(const std::string& message) {
    const std::string shown = text::visible_controls(message);
    std::fprintf(stderr, "%s: %s\n", program_name, shown.c_str());
}

namespace {

// Standard input's bytes as a text in NFC, without a byte-order mark at its start and one
// line break at its end. A bad byte is counted in the bytes as read, the mark's included.
std::u16string standard_input_text(const std::string& bytes) {
    const std::string_view unmarked = text::without_byte_order_mark(bytes);
    std::size_t bad_byte = 0;
    auto decoded = text::decode_utf8(without_trailing_line_break(unmarked), bad_byte);
    if (!decoded)
        throw Refused{"standard input is not valid UTF-8 (byte " +
                      std::to_string(bad_byte + 1 + (bytes.size() - unmarked.size())) + ")"};
    return text::nfc(*decoded);
}

// Standard input's bytes, at most `most_bytes`; past them Refused with `too_long`, or with
// the bound when none is given.
std::string bounded_standard_input(std::size_t most_bytes, const std::string& too_long) {
    solver::BoundedRead read = read_standard_input(most_bytes);
    if (read.fault == solver::BoundedRead::Fault::too_large && !too_long.empty())
        throw Refused{too_long};
    if (read.fault != solver::BoundedRead::Fault::none)
        throw Refused{solver::read_fault_text(read, "standard input", most_bytes)};
    return std::move(read.bytes);
}

}  // namespace

std::u16string text_or_standard_input(const std::optional<std::u16string>& argument) {
    if (argument) return *argument;
    return standard_input_text(bounded_standard_input(most_input_bytes, {}));
}

std::u16string cryptogram_or_standard_input(const std::optional<std::u16string>& argument,
                                            std::size_t most_bytes, const std::string& too_long) {
    if (argument && *argument != u"-") return *argument;
    return standard_input_text(bounded_standard_input(most_bytes, too_long));
}

std::string utf8_text(std::u16string_view text) {
    return text::encode_utf8(text);
}

std::string json_line(const toolkit::Json& object) {
    return toolkit::compact(object) + '\n';
}

std::string one_line(std::u16string_view warning) {
    std::u16string text(warning);
    std::replace(text.begin(), text.end(), u'\r', u' ');
    return text::encode_utf8(text);
}

}  // namespace velmar::cli
