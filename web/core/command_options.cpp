#include "web/core/command_options.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "text/normalization.h"
#include "text/number_text.h"
#include "text/utf8.h"
#include "toolkit/refusal.h"

namespace velmar::web {

namespace {

// The request's field `time_limit` is the option --time-limit.
std::string option_name(std::string field) {
    std::replace(field.begin(), field.end(), '_', '-');
    return field;
}

std::u16string utf16(const std::string& value) {
    std::size_t bad_byte = 0;
    auto decoded = text::decode_utf8(value, bad_byte);
    if (!decoded) throw toolkit::Refused{"the request is not valid UTF-8"};
    return *decoded;
}

std::string nfc(const std::string& value) {
    return text::encode_utf8(text::nfc(utf16(value)));
}

// "en, de or ru".
std::string alternatives(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
    }
    return text;
}

}  // namespace

CommandOptions::CommandOptions(const CommandRules& rules, const std::vector<GivenField>& fields) {
    // The parse: every field must be an option of the command, a flag given as a boolean and
    // an option with a value given one.
    const GivenField* text = nullptr;
    for (const GivenField& field : fields) {
        if (field.name == "text") {
            text = &field;
            continue;
        }
        const std::string name = option_name(field.name);
        const auto rule = std::find_if(rules.options.begin(), rules.options.end(),
                                       [&](const OptionRule& r) { return r.name == name; });
        if (rule == rules.options.end())
            throw toolkit::UsageError{"Unknown option '" + name + "'."};
        if (rule->value_name.empty()) {
            if (!field.flag) throw toolkit::UsageError{"Unexpected value after '--" + name + "'."};
            if (*field.flag) set_.push_back({name, {}});
            continue;
        }
        if (field.flag) {
            if (!*field.flag) continue;
            throw toolkit::UsageError{"Missing value after '--" + name + "'."};
        }
        std::vector<std::string> values;
        for (const std::string& value : field.values)
            values.push_back(nfc(value));
        if (!values.empty()) set_.push_back({name, std::move(values)});
    }
    // The text, after the options, as the command line counts its arguments.
    if (text && !text->flag) {
        if (rules.text.empty())
            throw toolkit::UsageError{"Too many arguments: '" + rules.command +
                                      "' takes no text; give the key with --key."};
        if (text->values.size() != 1)
            throw toolkit::UsageError{"Too many arguments: '" + rules.command +
                                      "' takes one text at most; quote a text with spaces."};
        text_ = text::nfc(utf16(text->values.front()));
    } else if (text && *text->flag) {
        throw toolkit::UsageError{"The text must be a text, not true."};
    }
    for (const OptionRule& rule : rules.options)
        if (rule.required && !is_set(rule.name))
            throw toolkit::UsageError{"Missing --" + rule.name + " " + rule.value_name + "."};
    for (const OptionRule& rule : rules.options) {
        const std::vector<std::string> given = values(rule.name);
        if (!rule.value_name.empty() && !rule.repeatable && given.size() > 1) {
            std::string list;
            for (const std::string& value : given)
                list += (list.empty() ? "" : "', '") + value;
            throw toolkit::UsageError{"--" + rule.name + " is given " +
                                      std::to_string(given.size()) + " times ('" + list +
                                      "'); give it once."};
        }
    }
    for (const OptionRule& rule : rules.options)
        if (rule.check)
            for (const std::string& value : values(rule.name))
                rule.check(rule.name, value);
}

bool CommandOptions::is_set(const std::string& name) const {
    return std::any_of(set_.begin(), set_.end(), [&](const Set& s) { return s.name == name; });
}

std::optional<std::string> CommandOptions::value(const std::string& name) const {
    const std::vector<std::string> given = values(name);
    if (given.empty()) return std::nullopt;
    return given.back();
}

std::vector<std::string> CommandOptions::values(const std::string& name) const {
    std::vector<std::string> given;
    for (const Set& s : set_)
        if (s.name == name) given.insert(given.end(), s.values.begin(), s.values.end());
    return given;
}

ValueCheck whole_number_check(int smallest, int largest) {
    return [smallest, largest](const std::string& name, const std::string& value) {
        const auto number = text::whole_number(value);
        if (!number || *number < smallest || *number > largest)
            throw toolkit::UsageError{"--" + name + " takes a whole number from " +
                                      std::to_string(smallest) + " to " + std::to_string(largest) +
                                      ", not '" + value + "'."};
    };
}

ValueCheck seed_check() {
    return [](const std::string& name, const std::string& value) {
        if (!text::whole_count(value))
            throw toolkit::UsageError{"--" + name + " takes a whole number from 0 to " +
                                      std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                                      ", not '" + value + "'."};
    };
}

ValueCheck choice_check(const std::vector<std::string>& choices) {
    return [choices](const std::string& name, const std::string& value) {
        if (std::find(choices.begin(), choices.end(), value) == choices.end())
            throw toolkit::UsageError{"--" + name + " takes " + alternatives(choices) + ", not '" +
                                      value + "'."};
    };
}

ValueCheck seconds_check() {
    return [](const std::string& name, const std::string& value) {
        // A decimal number, as the command line's parser reads one: digits, a point and an
        // exponent, with a sign, white space around it.
        const bool decimal =
            !value.empty() && value.find_first_not_of("0123456789.eE+- \t") == std::string::npos;
        char* end = nullptr;
        const double seconds = decimal ? std::strtod(value.c_str(), &end) : 0;
        const bool whole = decimal && end != value.c_str() &&
                           std::string_view(end).find_first_not_of(" \t") == std::string::npos;
        if (!whole || !(seconds > 0) || seconds > 1e7)
            throw toolkit::UsageError{"--" + name + " takes a number of seconds above 0, not '" +
                                      value + "'."};
    };
}

}  // namespace velmar::web
