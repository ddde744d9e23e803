#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "analysis/conventions.h"
#include "analysis/key_notation.h"

namespace velmar::cli {

class CommandLine;

// One option of the command line: what the parser needs (its name, help, value name and
// default) and the check of its value. The parse checks every value given before a
// command runs, so that a command reads only values that passed.
struct Option {
    // Throws UsageError, naming the option, for a value it does not take.
    using Check = std::function<void(const Option& option, const QString& value)>;

    explicit Option(QCommandLineOption spelling, Check value_check = {}, bool many = false)
        : parser_option(std::move(spelling)), check(std::move(value_check)), repeatable(many) {}

    QCommandLineOption parser_option;
    Check check;      // none for a flag or a free text
    bool repeatable;  // may be given more than once

    QString name() const { return parser_option.names().front(); }
    bool takes_value() const { return !parser_option.valueName().isEmpty(); }
};

// The options that several commands share, so that each is spelled, explained and
// checked once.
namespace option {
const Option& size();          // encrypt: 2 to 15, default 5
const Option& block_size();    // crib: 1 to 15, default the largest that fits
const Option& crack_size();    // crack: 1 to 15, default the likeliest of those that fit
const Option& side();          // encrypt: 2 to 30, default that of --size
const Option& block_side();    // crib: 2 to 30, default as --size's
const Option& crack_side();    // crack: 2 to 30, default as --size's
const Option& key_side();      // decrypt, check, convert, print: the side the key must have
const Option& centre();        // first or last, default first (a digits key's centre decides)
const Option& crack_centre();  // crack: first or last, default all three rules
const Option& seed();
const Option& key();
const Option& notation();
const Option& turn();
const Option& start();
const Option& reverse();
const Option& json();
}  // namespace option

// A --seed: `help` says what it makes reproducible, with %1 for the largest seed.
Option seed_option(const QString& help);

// "en, de or ru".
QString alternatives(const QStringList& choices);

// The checks of the values, each with its message.
// A whole number from `smallest` to `largest`.
Option::Check whole_number_check(int smallest, int largest);
// One of `choices`, as written.
Option::Check choice_check(const QStringList& choices);
// bits, numbers or digits.
Option::Check notation_check();
// A file's name: anything but empty.
Option::Check file_name_check();

// A value read after the parse has checked it: nothing missing here is a fault of the input
// but of the command's code.
template <typename Value>
Value checked(const std::optional<Value>& value, const Option& option) {
    if (!value) throw std::logic_error("--" + option.name().toStdString() + " was read unchecked");
    return *value;
}

// The values, read after the parse has checked them.
int number_value(const CommandLine& line, const Option& option);
std::optional<std::uint64_t> seed_value(const CommandLine& line, const Option& option);
analysis::Turn turn_value(const CommandLine& line);
int start_value(const CommandLine& line);
analysis::Notation notation_value(const CommandLine& line, const Option& option);
// The forced notation, if --notation was given.
std::optional<analysis::Notation> forced_notation(const CommandLine& line);
// The convention of --turn, --start and --reverse.
analysis::Convention convention_value(const CommandLine& line);
// A whole number option's value when it was given.
std::optional<int> given_number(const CommandLine& line, const Option& option);
// --centre (or crack's) when it was given.
std::optional<analysis::Centre> centre_value(const CommandLine& line, const Option& option);

// A whole decimal number, digits only: no sign, no spaces, no other base.
template <typename Number>
std::optional<Number> whole_number(const QString& text);

}  // namespace velmar::cli
