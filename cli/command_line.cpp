/*
 * Turns the program's arguments into a command and its checked values, in two parses. find_command
 * goes first, with the options of all commands registered, and only picks the command or returns a
 * help or version text. CommandLine then parses the same arguments again with that one command's
 * options, and stores the texts and checks the values before the command's run sees them. Wrong
 * usage leaves either step as a thrown UsageError, and help asked of a single command leaves the
 * constructor as HelpShown. The help pages and synopses are built from the same Command entries
 * that drive the parsing.
 */
#include "cli/command_line.h"

#include <QCoreApplication>
#include <set>

#include "text/normalization.h"

namespace velmar::cli {

QString caution() {
    return QStringLiteral(
        "A turning grille is a classical cipher, an exercise and a puzzle: it is not protection "
        "for real secrets. A grille made with --seed is not secret at all: the same seed makes "
        "the same grille and padding for anyone who runs it.");
}

namespace {

// The command list is generated from all_commands, so a new command shows up here without an edit.
QString general_description() {
    QString text = QStringLiteral(
        "Hides a short text with a turning grille, reads it back, checks and converts keys and "
        "finds the grille of a known plaintext.\n\nCommands:\n");
    for (const Command& command : all_commands())
        text += QStringLiteral("  %1\n      %2\n").arg(synopsis(command), command.summary);
    // The arg call binds to this literal alone, before caution() is appended, so the warning's
    // text is not searched for placeholders.
    text += QStringLiteral(
                "\nWithout TEXT or CRYPTOGRAM the text is read from standard input, without one "
                "line break at its end. Texts are UTF-8; put -- before a text that begins with "
                "'-'. Run '%1 COMMAND --help' for the options of a command.\n\n")
                .arg(QCoreApplication::applicationName()) +
            caution();
    return text;
}

// The help of a command of several actions ("language --help"): each action's synopsis and
// summary, and the options of them all.
std::string group_help(const QString& group) {
    QCommandLineParser parser;
    parser.addHelpOption();
    QString text = QStringLiteral("Actions:\n");
    // Actions may share an option such as a common flag. QCommandLineParser refuses a second
    // option of the same name with a warning, so each name is added once.
    std::set<QString> names;
    for (const Command& command : all_commands()) {
        // The first word of the name is the group: "language build" gives "language".
        if (command.name.section(QLatin1Char(' '), 0, 0) != group) continue;
        text += QStringLiteral("  %1\n      %2\n").arg(synopsis(command), command.summary);
        for (const CommandOption& taken : command.options)
            if (names.insert(taken.option->name()).second)
                parser.addOption(taken.option->parser_option);
    }
    text += QStringLiteral("\nRun '%1 %2 ACTION --help' for the options of an action.")
                .arg(QCoreApplication::applicationName(), group);
    parser.setApplicationDescription(text);
    parser.addPositionalArgument(group + QStringLiteral(" ACTION"), QStringLiteral("The action."));
    return parser.helpText().toStdString();
}

}  // namespace

// Only the choice of command is made here; required options and values are left to CommandLine.
// The pointer returned points into the static list of all_commands, so it outlives the call.
FoundCommand find_command(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Every command's options, so that their values are not taken for the command.
    std::set<QString> names;
    // In "--key K check" the parser must know that --key takes a value, or K would count as the
    // command. When commands share an option name, the first one met is registered for them all.
    for (const Command& command : all_commands())
        for (const CommandOption& taken : command.options)
            if (names.insert(taken.option->name()).second)
                parser.addOption(taken.option->parser_option);
    parser.setApplicationDescription(general_description());
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command."));

    QStringList names_list;
    for (const Command& command : all_commands()) {
        const QString first = command.name.section(QLatin1Char(' '), 0, 0);
        if (!names_list.contains(first)) names_list << first;
    }
    const QString choices = names_list.join(QStringLiteral(", "));

    // parse, unlike process, does not end the program on an error or on --help, so the decision
    // stays with this function and its caller.
    if (!parser.parse(arguments)) throw UsageError{parser.errorText()};
    const QStringList found = parser.positionalArguments();
    // Help and version are answered here only when no command was named. With "check --help" the
    // command is returned as usual and CommandLine shows its page.
    if (found.isEmpty()) {
        if (parser.isSet(help)) return {nullptr, parser.helpText().toStdString()};
        if (parser.isSet(version))
            return {nullptr, QCoreApplication::applicationName().toStdString() + ' ' +
                                 QCoreApplication::applicationVersion().toStdString() + '\n'};
        throw UsageError{QStringLiteral("Missing command: %1.").arg(choices)};
    }
    // A command of two words ("language build") is the first word and its action.
    QStringList actions;
    for (const Command& command : all_commands()) {
        const QStringList words = command.name.split(QLatin1Char(' '));
        if (words.front() != found.front()) continue;
        // A name of one word matches at once. For "language build" the second argument must be
        // "build"; the size test keeps found[1] from being read when only "language" was given.
        if (words.size() == 1 || (found.size() > 1 && found[1] == words[1])) return {&command, {}};
        actions << words[1];
    }
    // A non-empty list means that the first word is known but its action is missing or unknown.
    if (!actions.isEmpty()) {
        if (parser.isSet(help)) return {nullptr, group_help(found.front())};
        throw UsageError{QStringLiteral("'%1' takes an action: %2.")
                             .arg(found.front(), actions.join(QStringLiteral(", ")))};
    }
    throw UsageError{QStringLiteral("Unknown command '%1': %2.").arg(found.front(), choices)};
}

// Brackets go on before the dots, so an optional, repeatable --crib with value WORD becomes
// "[--crib WORD]...". A required option has no brackets.
QString synopsis(const Command& command) {
    QStringList words{command.name};
    for (const CommandOption& taken : command.options) {
        const Option& option = *taken.option;
        QString word = QStringLiteral("--") + option.name();
        if (option.takes_value()) word += QLatin1Char(' ') + option.parser_option.valueName();
        if (!taken.required) word = QStringLiteral("[%1]").arg(word);
        if (option.repeatable) word += QStringLiteral("...");
        words << word;
    }
    if (command.texts_repeat)
        words << command.text_name + QStringLiteral("...");
    else if (!command.text_name.isEmpty())
        words << QStringLiteral("[%1]").arg(command.text_name);
    return words.join(QLatin1Char(' '));
}

namespace {

QString nfc(const QString& text) {
    return QString::fromStdU16String(text::nfc(text.toStdU16String()));
}

// The value's name decides this, not a separate flag, and TEXT_FILE counts as well as FILE.
// Renaming an option's value in the help can therefore change whether its value is normalised.
bool names_file(const Option& option) {
    return option.parser_option.valueName().endsWith(QLatin1String("FILE"));
}

}  // namespace

// When an option is given more than once the parser returns the last value, and when it is not
// given, its default if it has one.
QString CommandLine::value(const Option& option) const {
    const QString given = parser_.value(option.parser_option);
    return names_file(option) ? given : nfc(given);
}

// The parser returns the default values for an option not given, so the constructor's checks run
// on defaults too, and a default has to pass its own option's check.
QStringList CommandLine::values(const Option& option) const {
    QStringList given = parser_.values(option.parser_option);
    if (!names_file(option))
        for (QString& value : given)
            value = nfc(value);
    return given;
}

// The order matters: syntax errors, then help and version, then the texts, then required options
// and values. Help comes before the later steps so that "check --help" works without --key.
CommandLine::CommandLine(const Command& command, const QStringList& arguments) {
    const QCommandLineOption help = parser_.addHelpOption();
    const QCommandLineOption version = parser_.addVersionOption();
    parser_.setApplicationDescription(command.description + QStringLiteral("\n\n") + caution());
    for (const CommandOption& taken : command.options)
        parser_.addOption(taken.option->parser_option);
    parser_.addPositionalArgument(command.name, QStringLiteral("The command."));
    if (command.texts_repeat)
        parser_.addPositionalArgument(command.text_name, command.text_help,
                                      command.text_name + QStringLiteral("..."));
    else if (!command.text_name.isEmpty())
        parser_.addPositionalArgument(command.text_name, command.text_help,
                                      QStringLiteral("[%1]").arg(command.text_name));

    if (!parser_.parse(arguments)) throw UsageError{parser_.errorText()};
    if (parser_.isSet(help)) throw HelpShown{parser_.helpText().toStdString()};
    if (parser_.isSet(version))
        throw HelpShown{QCoreApplication::applicationName().toStdString() + ' ' +
                        QCoreApplication::applicationVersion().toStdString() + '\n'};

    const QStringList positional = parser_.positionalArguments();
    // The positional arguments begin with the command's own words, which must be skipped:
    // "language build a b" has two of them, so the texts are a and b.
    const qsizetype command_words = command.name.count(QLatin1Char(' ')) + 1;
    if (command.texts_repeat) {
        texts_ = positional.mid(command_words);
        if (texts_.isEmpty())
            throw UsageError{QStringLiteral("Missing %1.").arg(command.text_name)};
    }
    // The largest number of positional arguments: 1 for check, which takes no text, and 2 for
    // crack, its name and one cryptogram.
    const qsizetype allowed = command_words + (command.text_name.isEmpty() ? 0 : 1);
    if (!command.texts_repeat && positional.size() > allowed) {
        if (command.text_name.isEmpty())
            throw UsageError{QStringLiteral("Too many arguments: '%1' takes no text; give the key "
                                            "with --key.")
                                 .arg(command.name)};
        throw UsageError{QStringLiteral("Too many arguments: '%1' takes one text at most; quote "
                                        "a text with spaces.")
                             .arg(command.name)};
    }
    // With the count equal to allowed, the last one is the text: for crack, index 1. Otherwise
    // text_ stays empty, so a command can tell a text left out from an empty one.
    if (!command.texts_repeat && positional.size() == allowed && !command.text_name.isEmpty())
        text_ = text::nfc(positional[allowed - 1].toStdU16String());

    // The whole command line is checked here, before the command reads any input (see
    // the exit codes in command.h): first the options it needs, then every value given.
    for (const CommandOption& taken : command.options)
        if (taken.required && !is_set(*taken.option))
            throw UsageError{
                QStringLiteral("Missing --%1 %2.")
                    .arg(taken.option->name(), taken.option->parser_option.valueName())};
    // Every value is checked, also the earlier ones of an option given twice, although value()
    // would return only the last.
    for (const CommandOption& taken : command.options)
        if (taken.option->check)
            for (const QString& value : values(*taken.option))
                taken.option->check(*taken.option, value);
}

}  // namespace velmar::cli
