#include "cli/output.h"

#include <QJsonDocument>
#include <algorithm>
#include <cstdio>

#include "cli/command.h"
#include "cli/standard_input.h"
#include "cli/utf8.h"
#include "solver/bounded_read.h"
#include "solver/utf8_text.h"
#include "window/report/crack_json.h"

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
    const std::string shown = visible_controls(message);
    std::fprintf(stderr, "%s: %s\n", program_name, shown.c_str());
}

namespace {

// The length of the control character at `at` (1 for C0 and DEL, 2 for a C1 control in
// UTF-8), or 0.
std::size_t control_at(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return 1;
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

}  // namespace

std::string visible_controls(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t length = control_at(text, at);
        if (length == 0) {
            shown.push_back(text[at]);
            continue;
        }
        char escape[8];
        const char c = text[at];
        if (c == '\t' || c == '\n' || c == '\r') {
            shown += c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
        } else if (length == 1) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
            shown += escape;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned char>(text[at + 1]));
            shown += escape;
            ++at;
        }
    }
    return shown;
}

bool has_control(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at)
        if (control_at(text, at) != 0) return true;
    return false;
}

namespace {

// Standard input's bytes as a text, without one line break at its end.
std::u16string standard_input_text(const std::string& bytes) {
    std::size_t bad_byte = 0;
    auto text = decode_utf8(without_trailing_line_break(bytes), bad_byte);
    if (!text)
        throw Refused{"standard input is not valid UTF-8 (byte " + std::to_string(bad_byte + 1) +
                      ")"};
    return *text;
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

QString json_text(std::u16string_view text) {
    return report::json_text(text);
}

std::string utf8_text(std::u16string_view text) {
    return solver::encode_utf8(text);
}

std::string json_line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + '\n';
}

std::string one_line(std::u16string_view warning) {
    std::u16string text(warning);
    std::replace(text.begin(), text.end(), u'\r', u' ');
    return solver::encode_utf8(text);
}

}  // namespace velmar::cli
