#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmar::web {

// The page's request read as the command line reads its options: each field is the option of
// its name ('_' for '-'), a boolean a flag, an array the values of a repeated option, `text`
// the command's text. Its faults are the command line's usage errors, in its order (the
// parse, the text, the options needed, the values), each thrown as toolkit::UsageError with
// the command line's message.

// One field of the request as the page gave it: its values as texts (String() of each), or a
// flag; `flag` is the boolean given, for a field that is one.
struct GivenField {
    std::string name;  // as written in the request, `time_limit`
    std::vector<std::string> values;
    std::optional<bool> flag;
};

// An option of one command: its name on the command line (`time-limit`), whether it takes a
// value, may be repeated or must be given, its value's name for "Missing --key KEY.", and the
// check of each value, which throws UsageError naming the option.
struct OptionRule {
    std::string name;
    std::string value_name;  // empty for a flag
    bool required = false;
    bool repeatable = false;
    std::function<void(const std::string& name, const std::string& value)> check = {};
};

// One command's options and text: "text" is its text's name ("CRYPTOGRAM"), empty for none.
struct CommandRules {
    std::string command;
    std::string text;
    std::vector<OptionRule> options;
};

// The request's options, checked: the values in NFC, as the command line reads them.
class CommandOptions {
public:
    CommandOptions(const CommandRules& rules, const std::vector<GivenField>& fields);

    bool is_set(const std::string& name) const;
    // The value given, or none.
    std::optional<std::string> value(const std::string& name) const;
    std::vector<std::string> values(const std::string& name) const;
    // The text, in NFC, or none when it was left out.
    const std::optional<std::u16string>& text() const { return text_; }

private:
    struct Set {
        std::string name;
        std::vector<std::string> values;
    };
    std::vector<Set> set_;
    std::optional<std::u16string> text_;
};

// The command line's checks of values, with its messages.
using ValueCheck = std::function<void(const std::string& name, const std::string& value)>;
// "--size takes a whole number from 2 to 15, not '1'."
ValueCheck whole_number_check(int smallest, int largest);
// "--seed takes a whole number from 0 to 18446744073709551615, not 'x'."
ValueCheck seed_check();
// "--turn takes clockwise or counterclockwise, not 'x'."
ValueCheck choice_check(const std::vector<std::string>& choices);
// "--time-limit takes a number of seconds above 0, not 'x'."
ValueCheck seconds_check();

}  // namespace velmar::web
