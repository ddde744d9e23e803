/*
 * Defines the options that commands share and turns their values into numbers, turns, centres and
 * notations. An option pairs its spelling and help with a check that throws UsageError during the
 * parse. The value functions run after that and convert the text again, so a value that fails
 * there is a fault in the code and ends in logic_error. Options with a default can be read at
 * once, while for those without one the functions ask is_set first and return nullopt. Checks and
 * conversions have to accept the same spellings, so names are taken from analysis instead of being
 * written twice.
 */
#include "cli/options.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "cli/command.h"
#include "cli/command_line.h"
#include "text/number_text.h"

namespace velmar::cli {

namespace {

// The grille size of encrypt, and the size of crib and crack, which find it when not given.
Option grille_size(int smallest, const QString& default_text, const QString& default_value) {
    // An empty default_value leaves the option without a default; default_text then explains in
    // the help what happens instead. The help and the check use the same bounds. A size of 5 means
    // a board of 10 x 10 cells and 4 * 25 = 100 characters.
    return Option{
        QCommandLineOption(
            QStringLiteral("size"),
            QStringLiteral("Grille size N, %1 to %2 (%3): the board has 2N x 2N cells and "
                           "holds 4N\u00B2 characters.")
                .arg(smallest)
                .arg(analysis::Grille::largest_size)
                .arg(default_text),
            QStringLiteral("N"), default_value),
        whole_number_check(smallest, analysis::Grille::largest_size)};
}

// The board's side: of encrypt, crib and crack beside --size, of the key for the commands that
// read one.
Option board_side(const QString& help) {
    // No default is set, so is_set tells whether a side was asked for. The callers' help texts
    // spell out 2 to 30 and have to change together with these bounds.
    return Option{
        QCommandLineOption(QStringLiteral("side"), help, QStringLiteral("S")),
        whole_number_check(analysis::Grille::smallest_side, analysis::Grille::largest_side)};
}

// fromUtf8 gets a bare pointer here and reads up to a terminating zero, so the names from analysis
// must end in one.
const QStringList& centre_names() {
    static const QStringList names{
        QString::fromUtf8(analysis::centre_name(analysis::Centre::first).data()),
        QString::fromUtf8(analysis::centre_name(analysis::Centre::last).data())};
    return names;
}

// The help of --centre, with what its default is.
Option centre_rule(const QString& default_text, const QString& default_value) {
    // The allowed words come from centre_names, so what passes the check is what centre_name
    // spells.
    return Option{
        QCommandLineOption(
            QStringLiteral("centre"),
            QStringLiteral("On a board of odd side, a cut-out centre is open in every position "
                           "and read once: in the first position or in the last (%1). The "
                           "centre digit of a key in digits (1 or 4) says it too.")
                .arg(default_text),
            QStringLiteral("RULE"), default_value),
        choice_check(centre_names())};
}

// The order matters: turn() takes the first name as its default, so clockwise has to stay in
// front.
const QStringList& turn_names() {
    static const QStringList names{
        QString::fromUtf8(analysis::turn_name(analysis::Turn::clockwise).data()),
        QString::fromUtf8(analysis::turn_name(analysis::Turn::counterclockwise).data())};
    return names;
}

}  // namespace

namespace option {

// The default is a real value, so reading the option yields 5 even when it was not given. A
// command that must know whether the user chose it needs given_number.
const Option& size() {
    static const Option option = grille_size(2, QStringLiteral("default 5"), QStringLiteral("5"));
    return option;
}

// Starts at smallest_size instead of 2 and has no default value, since the fitting size depends on
// the cryptogram's length, which is unknown when options are built.
const Option& block_size() {
    static const Option option =
        grille_size(analysis::Grille::smallest_size,
                    QStringLiteral("default: the largest whose blocks of 4N\u00B2 characters the "
                                   "cryptogram fills exactly"),
                    {});
    return option;
}

// Differs from block_size in its help: without a value several sizes are tried, not just the
// largest that fits.
const Option& crack_size() {
    static const Option option =
        grille_size(analysis::Grille::smallest_size,
                    QStringLiteral("default: every size from 3 up whose blocks of 4N\u00B2 "
                                   "characters the cryptogram fills exactly is tried, and the "
                                   "likeliest reported; the largest when only sizes below 3 fit"),
                    {});
    return option;
}

// On side 5 a block holds 25 characters when the centre is cut out and 24 when it is not.
const Option& side() {
    static const Option option = board_side(
        QStringLiteral("Board side S, 2 to 30, instead of --size (side 2N): the board has S x S "
                       "cells; a block holds S\u00B2 characters, or S\u00B2 - 1 on an odd side "
                       "whose centre is not cut out."));
    return option;
}

// A side also reaches odd boards, which --size cannot express because its side is 2N.
const Option& block_side() {
    static const Option option =
        board_side(QStringLiteral("Board side S, 2 to 30, instead of --size (side 2N); a block of "
                                  "cryptogram is S\u00B2 characters."));
    return option;
}

const Option& crack_side() {
    static const Option option =
        board_side(QStringLiteral("Board side S, 2 to 30, instead of --size (side 2N); a block of "
                                  "cryptogram is S\u00B2 characters."));
    return option;
}

// The check covers the range alone. Whether the side matches the key cannot be told here, as the
// key has not been read.
const Option& key_side() {
    static const Option option = board_side(
        QStringLiteral("The key must be for a board of side S, 2 to 30; a key of another side "
                       "is refused."));
    return option;
}

// The default serves the help and plain reads; centre_value still returns nullopt unless the
// option was given, so a stated "first" can be told from the default.
const Option& centre() {
    static const Option option =
        centre_rule(QStringLiteral("default first"), QStringLiteral("first"));
    return option;
}

// Has no default value, so leaving it out does not narrow the search to one rule.
const Option& crack_centre() {
    static const Option option =
        centre_rule(QStringLiteral("default: both are tried, and a centre not cut out"), {});
    return option;
}

// The %1 is left in the text for seed_option, which fills in the largest seed.
const Option& seed() {
    static const Option option = seed_option(QStringLiteral(
        "Makes the grille and the padding reproducible (0 to %1). A seeded grille is not "
        "secret."));
    return option;
}

// Carries no check, because reading a key depends on --notation and --turn as well, and a check
// sees one value alone. On side 4, bits and digits both take 16 characters.
const Option& key() {
    static const Option option{QCommandLineOption(
        QStringLiteral("key"),
        QStringLiteral("The key in any notation, for a board of side S: bits (S\u00B2 "
                       "characters, '1' for a hole), numbers (the hole numbers, 1-based row by "
                       "row, separated by commas or spaces) or digits (S\u00B2 digits 1-4: the "
                       "position in which each cell is open; an odd board's centre 1 or 4, or 0 "
                       "when it is not cut out)."),
        QStringLiteral("KEY"))};
    return option;
}

// Has no default, so forced_notation can tell a forced notation from one to be recognised.
const Option& notation() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("notation"),
            QStringLiteral("Reads the key as bits, numbers or digits instead of recognising its "
                           "notation."),
            QStringLiteral("NOTATION")),
        notation_check()};
    return option;
}

const Option& turn() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("turn"),
            QStringLiteral("The grille turns clockwise (default, as the window does) or "
                           "counterclockwise between its positions."),
            QStringLiteral("DIRECTION"), turn_names().front()),
        choice_check(turn_names())};
    return option;
}

// Quarter turns repeat after four, so 0 to 3 covers the possible starts. The default lets
// start_value read it without asking is_set.
const Option& start() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("start"),
            QStringLiteral("The first position is the key turned K quarter turns in the "
                           "turning direction, K 0 to 3 (default 0)."),
            QStringLiteral("K"), QStringLiteral("0")),
        whole_number_check(0, 3)};
    return option;
}

// A flag: it has no value name, so takes_value is false and its presence is the whole answer.
const Option& reverse() {
    static const Option option{QCommandLineOption(
        QStringLiteral("reverse"),
        QStringLiteral("The whole text, padding included, is written backwards."))};
    return option;
}

const Option& json() {
    static const Option option{QCommandLineOption(
        QStringLiteral("json"), QStringLiteral("Prints one JSON object on one line."))};
    return option;
}

}  // namespace option

// Joins all but the last choice with commas and puts "or" before the last: bits, numbers, digits
// gives "bits, numbers or digits".
QString alternatives(const QStringList& choices) {
    // One choice is returned as it is and an empty list gives an empty text. Without this, back()
    // would be called on an empty list and a single choice would begin with " or ".
    if (choices.size() < 2) return choices.join(QString());
    return choices.mid(0, choices.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           choices.back();
}

// The header only declares the template, so int here and the 64-bit type below are the types it
// can be used with.
template <>
std::optional<int> whole_number<int>(const QString& text) {
    return text::whole_number(text.toStdString());
}

template <>
std::optional<std::uint64_t> whole_number<std::uint64_t>(const QString& text) {
    return text::whole_count(text.toStdString());
}

// The bounds are captured by value because the check is kept in the option and runs long after
// this call has returned.
Option::Check whole_number_check(int smallest, int largest) {
    return [smallest, largest](const Option& option, const QString& value) {
        const auto number = whole_number<int>(value);
        // Text that is no number and a number outside the bounds get the same message. With bounds
        // 0 and 3, both "x" and "4" are refused.
        if (!number || *number < smallest || *number > largest)
            throw UsageError{QStringLiteral("--%1 takes a whole number from %2 to %3, not '%4'.")
                                 .arg(option.name())
                                 .arg(smallest)
                                 .arg(largest)
                                 .arg(value)};
    };
}

// The help passed in needs a %1 for the largest seed, 18446744073709551615. The check keeps its
// own copy of that text for its message.
Option seed_option(const QString& help) {
    const QString largest = QString::number(std::numeric_limits<std::uint64_t>::max());
    return Option{
        QCommandLineOption(QStringLiteral("seed"), help.arg(largest), QStringLiteral("SEED")),
        [largest](const Option& option, const QString& value) {
            // There is no comparison with a bound, since the conversion to 64 bits already decides
            // what fits.
            if (!whole_number<std::uint64_t>(value))
                throw UsageError{QStringLiteral("--%1 takes a whole number from 0 to %2, not '%3'.")
                                     .arg(option.name(), largest, value)};
        }};
}

// The comparison is exact, case included, so "Clockwise" is refused where "clockwise" is a choice.
// The list is copied into the check, which outlives the caller's.
Option::Check choice_check(const QStringList& choices) {
    return [choices](const Option& option, const QString& value) {
        if (!choices.contains(value))
            throw UsageError{QStringLiteral("--%1 takes %2, not '%3'.")
                                 .arg(option.name(), alternatives(choices), value)};
    };
}

// The order of the list is also the order in which the error message names the notations.
Option::Check notation_check() {
    QStringList names;
    for (const auto notation :
         {analysis::Notation::bits, analysis::Notation::numbers, analysis::Notation::digits})
        names << QString::fromUtf8(analysis::notation_name(notation).data());
    return choice_check(names);
}

// An option written with nothing after its equals sign does have a value, an empty one, and is
// caught here before a command tries to open it.
Option::Check file_name_check() {
    return [](const Option& option, const QString& value) {
        if (value.isEmpty())
            throw UsageError{QStringLiteral("--%1 takes a file name, not ''.").arg(option.name())};
    };
}

// Suits options that were given or have a default. For the others the value is empty when absent,
// and given_number is the one to call.
int number_value(const CommandLine& line, const Option& option) {
    return checked(whole_number<int>(line.value(option)), option);
}

// nullopt means no seed was given and differs from 0, which is a seed like others.
std::optional<std::uint64_t> seed_value(const CommandLine& line, const Option& option) {
    if (!line.is_set(option)) return std::nullopt;
    return checked(whole_number<std::uint64_t>(line.value(option)), option);
}

// Needs no is_set, as the option's default already is one of the names the conversion knows.
analysis::Turn turn_value(const CommandLine& line) {
    return checked(analysis::turn_from_name(line.value(option::turn()).toStdString()),
                   option::turn());
}

int start_value(const CommandLine& line) {
    return number_value(line, option::start());
}

// Takes the option as a parameter, so a command can read a notation from an option other than
// --notation with the same conversion.
analysis::Notation notation_value(const CommandLine& line, const Option& option) {
    return checked(analysis::notation_from_name(line.value(option).toStdString()), option);
}

// nullopt leaves it to the reading of the key to recognise the notation.
std::optional<analysis::Notation> forced_notation(const CommandLine& line) {
    if (!line.is_set(option::notation())) return std::nullopt;
    return notation_value(line, option::notation());
}

// With none of the three options given, this is clockwise, start 0 and not reversed.
analysis::Convention convention_value(const CommandLine& line) {
    return {turn_value(line), start_value(line), line.is_set(option::reverse())};
}

// Asks is_set first because number_value would hand back a default: without --size, encrypt's
// option gives nullopt here but 5 there.
std::optional<int> given_number(const CommandLine& line, const Option& option) {
    if (!line.is_set(option)) return std::nullopt;
    return number_value(line, option);
}

std::optional<analysis::Centre> centre_value(const CommandLine& line, const Option& option) {
    if (!line.is_set(option)) return std::nullopt;
    return checked(analysis::centre_from_name(line.value(option).toStdString()), option);
}

}  // namespace velmar::cli
