#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

namespace velmar::cli {

enum class Command { encrypt, decrypt };

// What the command line asks for, with its texts already checked as UTF-8.
struct Request {
    Command command = Command::encrypt;
    int size = 5;
    std::optional<std::uint64_t> seed;
    bool json = false;
    std::u16string key;
    // The text or cryptogram argument; without it, standard input is read.
    std::optional<std::u16string> text;
};

struct ParsedCommandLine {
    enum class Outcome { run, help, version, usage_error };
    Outcome outcome = Outcome::usage_error;
    Request request;
    // The help or version text for stdout, or the usage error for stderr.
    QString message;
};

// Parses the arguments after the program name (arguments[0] is that name).
ParsedCommandLine parse_command_line(const QStringList& arguments);

}  // namespace velmar::cli
