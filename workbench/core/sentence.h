#pragma once

#include <string>

namespace velmar::workbench {

// A message as the window shows it: a sentence that begins with a capital letter and ends
// with a full stop. The session builds its reasons as clauses, so that one can be told after
// "line 3: " in a file's refusal; each reason is made a sentence where it is given out.
inline std::string sentence(std::string clause) {
    if (!clause.empty() && clause.front() >= 'a' && clause.front() <= 'z')
        clause.front() = static_cast<char>(clause.front() - 'a' + 'A');
    if (!clause.empty() && clause.back() != '.') clause += '.';
    return clause;
}

// A sentence told as a clause of another: its first capital small and its full stop left out.
inline std::string clause_of(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z')
        text.front() = static_cast<char>(text.front() - 'A' + 'a');
    return text;
}

}  // namespace velmar::workbench
