#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "cli/command.h"

namespace velmar::cli {

// What the first look at the arguments finds: a command to run, or a text
// (the general help or the version) to print.
struct FoundCommand {
    const Command* command = nullptr;
    std::string text;
};

// Finds the command among the arguments after the program name (arguments[0]),
// skipping the options of every command and their values. Throws UsageError.
FoundCommand find_command(const QStringList& arguments);

// One command's own parse of the whole command line: its options, its help
// page and the text argument after the command.
class CommandLine {
public:
    // Parses and checks: throws UsageError for an option the command does not take,
    // one it needs and lacks, a value an option does not take or a text too many, or
    // HelpShown when --help or --version was asked.
    CommandLine(const Command& command, const QStringList& arguments);

    bool is_set(const Option& option) const { return parser_.isSet(option.parser_option); }
    // The option's value in NFC, as every text the program reads; the name of a file (an
    // option whose value is a FILE) as it was given, so that the file is found.
    QString value(const Option& option) const;
    // Every value of an option that may be given more than once.
    QStringList values(const Option& option) const;
    // The text after the command, if one was given, in NFC.
    std::optional<std::u16string> text() const { return text_; }
    // Every text after the command, for a command whose texts repeat: the names of files,
    // as they were given.
    const QStringList& texts() const { return texts_; }

private:
    QCommandLineParser parser_;
    std::optional<std::u16string> text_;
    QStringList texts_;
};

// --help or --version: the text to print on standard output, exit 0.
struct HelpShown {
    std::string text;
};

// The general warning every help page ends with.
QString caution();

}  // namespace velmar::cli
