#include "cli/output.h"

#include <QJsonDocument>
#include <algorithm>
#include <cstdio>

#include "cli/command.h"
#include "cli/standard_input.h"
#include "text/normalization.h"
#include "text/utf8.h"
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

void print_error(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_name, message.c_str());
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

}  // namespace

std::u16string text_or_standard_input(const std::optional<std::u16string>& argument) {
    if (argument) return *argument;
    return standard_input_text(read_standard_input());
}

std::u16string cryptogram_or_standard_input(const std::optional<std::u16string>& argument,
                                            std::size_t most_bytes, const std::string& too_long) {
    if (argument && *argument != u"-") return *argument;
    const std::optional<std::string> bytes = read_standard_input(most_bytes);
    if (!bytes) throw Refused{too_long};
    return standard_input_text(*bytes);
}

QString json_text(std::u16string_view text) {
    return report::json_text(text);
}

std::string utf8_text(std::u16string_view text) {
    return text::encode_utf8(text);
}

std::string json_line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + '\n';
}

std::string one_line(std::u16string_view warning) {
    std::u16string text(warning);
    std::replace(text.begin(), text.end(), u'\r', u' ');
    return text::encode_utf8(text);
}

}  // namespace velmar::cli
