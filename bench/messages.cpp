/*
 * Cuts held-out text into sentences and picks runs of them whose letter counts suit a board. The
 * constructor takes one document a line and passes each to split_sentences, which asks
 * sentence_end at each terminator whether the sentence closes there. The character tests and the
 * two look-back checks, for abbreviations and list numbers, serve that decision. messages() then
 * hands out index ranges into the stored sentences, which text() and letters() turn back into
 * strings. joined_fortunes is an optional earlier step that makes many lines one document.
 */
#include "bench/messages.h"

#include <algorithm>
#include <array>

#include "analysis/classical_text.h"

namespace velmar::bench {

namespace {

// Words that a full stop follows inside sentences of the held-out texts: titles, "Saint",
// units and shortened words of English, German and Russian. One that happens to end a
// sentence only joins it to the next, which keeps every message whole.
constexpr std::array<std::u16string_view, 58> abbreviations = {
    u"Mr",   u"Mrs",  u"Ms",   u"Messrs", u"Dr",  u"St",  u"Jr",  u"Sr",  u"Prof", u"Gen",
    u"Col",  u"Lt",   u"Capt", u"Sgt",    u"Maj", u"Adm", u"Gov", u"Sen", u"Rep",  u"Rev",
    u"Hon",  u"Mt",   u"Ft",   u"No",     u"Nos", u"vs",  u"Vol", u"Fig", u"Co",   u"Corp",
    u"Inc",  u"Ltd",  u"Bros", u"Ave",    u"etc", u"Nr",  u"Hr",  u"Hrn", u"Fr",   u"Frl",
    u"Dipl", u"Ing",  u"bzw",  u"ca",     u"vgl", u"usw", u"Str", u"Abs", u"Bd",   u"ggf",
    u"др",   u"проф", u"им",   u"ул",     u"гг",  u"тыс", u"руб", u"стр",
};

bool is_letter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||
           (c >= 0x0391 && c <= 0x03C9) || (c >= 0x0400 && c <= 0x04FF);
}

// The Latin-1 range stops at U+00DE because ß and the small accented letters follow it.
bool is_capital(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) ||
           (c >= 0x0391 && c <= 0x03A9) || (c >= 0x0400 && c <= 0x042F);
}

// No newline here: the callers in this file cut the text at newlines or replace them first.
bool is_space(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == 0x00A0;
}

bool is_terminator(char16_t c) {
    return c == u'.' || c == u'?' || c == u'!' || c == u'…';
}

bool is_closer(char16_t c) {
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'”' || c == u'’' ||
           c == u'»' || c == u'“';
}

// Some marks, such as “, are closers too, as German closes with the mark English opens with.
// Position decides: sentence_end takes closers before the white space and openers after it.
bool is_opener(char16_t c) {
    return c == u'"' || c == u'\'' || c == u'(' || c == u'[' || c == u'„' || c == u'“' ||
           c == u'‘' || c == u'«' || c == u'-' || c == u'–' || c == u'—';
}

bool is_digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Returns the length of the list mark ("2. ") at `at`, or 0 when none begins there.
std::size_t list_mark(std::u16string_view line, std::size_t at) {
    std::size_t end = at;
    while (end < line.size() && is_digit(line[end]))
        ++end;
    // Digits, a full stop and white space must all be there, so "3.14" or a number ending the line
    // is no mark.
    if (end == at || end + 1 >= line.size() || line[end] != u'.' || !is_space(line[end + 1]))
        return 0;
    // Counts the digits and the full stop but not the space: "2. " gives 2.
    return end + 1 - at;
}

// Whether the number before the full stop at `dot` numbers an item of a list: it stands
// at the start of the line or of a sentence, and the sentence that follows owns it.
bool after_list_number(std::u16string_view line, std::size_t dot) {
    std::size_t begin = dot;
    while (begin > 0 && is_digit(line[begin - 1]))
        --begin;
    if (begin == dot) return false;
    std::size_t before = begin;
    while (before > 0 && is_space(line[before - 1]))
        --before;
    // Something other than white space touches the digits, as in "x2." or "3.14.", so this is no
    // item number.
    if (before == begin && before > 0) return false;
    while (before > 0 && is_closer(line[before - 1]))
        --before;
    // In "? 2. Warum" the walk back from the full stop passes "2" and the space and meets "?", so
    // it is an item number; in "in 1990. Then" it meets "n", so the sentence may end.
    return before == 0 || is_terminator(line[before - 1]) || line[before - 1] == u':';
}

// Whether the full stop at `dot` closes a shortened word or a list number rather than a
// sentence.
bool after_abbreviation(std::u16string_view line, std::size_t dot) {
    if (after_list_number(line, dot)) return true;
    std::size_t begin = dot;
    while (begin > 0 && is_letter(line[begin - 1]))
        --begin;
    const std::u16string_view word = line.substr(begin, dot - begin);
    if (word.size() == 1) return true;
    // Catches a dotted abbreviation whose last part has several letters, as "z.Hd."
    if (begin > 0 && line[begin - 1] == u'.') return true;
    // The word is empty after a digit or a bracket and must match nothing. The array size
    // therefore has to equal the number of entries, since a larger one would add empty views that
    // match.
    return std::find(abbreviations.begin(), abbreviations.end(), word) != abbreviations.end();
}

// Returns where the sentence that has a terminator at `at` ends (just after its closing
// marks), or 0 when it goes on.
std::size_t sentence_end(std::u16string_view line, std::size_t at) {
    std::size_t end = at;
    while (end < line.size() && is_terminator(line[end]))
        ++end;
    // Only a lone full stop can belong to an abbreviation; "..." or "?!" skips this test.
    if (end == at + 1 && line[at] == u'.' && after_abbreviation(line, at)) return 0;
    while (end < line.size() && is_closer(line[end]))
        ++end;
    std::size_t next = end;
    while (next < line.size() && is_space(line[next]))
        ++next;
    // Must come before the next test, as the end of the line needs no white space after the mark.
    if (next == line.size()) return end;
    if (next == end) return 0;
    // Steps over an item number so that the capital behind it is tested: in "Wer? 2. Warum",
    // `next` moves from "2" past the full stop, and the loop below goes on to "W".
    next += list_mark(line, next);
    while (next < line.size() && (is_opener(line[next]) || is_space(line[next])))
        ++next;
    return next < line.size() && is_capital(line[next]) ? end : 0;
}

}  // namespace

std::vector<Sentence> split_sentences(std::u16string_view line, std::u16string_view alphabet) {
    std::vector<Sentence> sentences;
    std::size_t start = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (!is_terminator(line[at])) continue;
        const std::size_t end = sentence_end(line, at);
        if (end == 0) {
            // A run of marks is judged once, from its first mark. `start` stays put, so the text
            // so far joins the next sentence.
            while (at + 1 < line.size() && is_terminator(line[at + 1]))
                ++at;
            continue;
        }
        while (start < end && is_space(line[start]))
            ++start;
        Sentence sentence;
        sentence.text = std::u16string(line.substr(start, end - start));
        sentence.letters = analysis::classical_letters(sentence.text);
        sentence.foreign =
            std::any_of(sentence.letters.begin(), sentence.letters.end(),
                        [&](char16_t c) { return alphabet.find(c) == std::u16string_view::npos; });
        // A piece without letters is dropped, yet `start` still moves past it, so sentence indices
        // count only the kept ones.
        if (!sentence.letters.empty()) sentences.push_back(std::move(sentence));
        start = end;
        // The loop's increment then resumes at `end`, past the closing marks.
        at = end - 1;
    }
    return sentences;
}

std::u16string joined_fortunes(std::u16string_view heldout) {
    std::u16string documents;
    while (!heldout.empty()) {
        const std::size_t end = std::min(heldout.find(u'\n'), heldout.size());
        std::u16string_view line = heldout.substr(0, end);
        const std::size_t dash = line.rfind(u"-- ");
        // Only a dash fewer than 50 characters from the line's end counts as an attribution: in a
        // line of 120, one at 90 is cut and one at 60 stays.
        if (dash != std::u16string_view::npos && line.size() - dash < 50)
            line = line.substr(0, dash);
        documents.append(line);
        // A space in place of the newline keeps the result one document and gives sentence_end the
        // white space it needs between fortunes.
        documents.push_back(u' ');
        // The last line may lack a newline; `end + 1` would then pass the end of the view, which
        // remove_prefix does not allow.
        heldout.remove_prefix(std::min(end + 1, heldout.size()));
    }
    return documents;
}

MessageSource::MessageSource(std::u16string_view heldout, std::u16string_view alphabet) {
    while (!heldout.empty()) {
        const std::size_t end = std::min(heldout.find(u'\n'), heldout.size());
        // Empty lines are stored too, so a document's index is its line number from 0. The
        // sentences own their strings, so `heldout` need not outlive the constructor.
        documents_.push_back(split_sentences(heldout.substr(0, end), alphabet));
        heldout.remove_prefix(std::min(end + 1, heldout.size()));
    }
}

std::vector<Message> MessageSource::messages(int min_letters, int max_letters) const {
    std::vector<Message> out;
    for (std::size_t d = 0; d < documents_.size(); ++d) {
        const auto& sentences = documents_[d];
        for (std::size_t first = 0; first < sentences.size(); ++first) {
            int letters = 0;
            std::size_t next = first;
            // A foreign or too long sentence ends the run and is not skipped, which keeps the
            // sentences consecutive. With limits 40 and 47 and sentences of 20, 22 and 10 letters,
            // the run from the first stops at 42, as 52 is too many.
            while (next < sentences.size() && !sentences[next].foreign &&
                   letters + static_cast<int>(sentences[next].letters.size()) <= max_letters)
                letters += static_cast<int>(sentences[next++].letters.size());
            if (letters >= min_letters)
                out.push_back({static_cast<int>(d), static_cast<int>(first),
                               static_cast<int>(next - first), letters});
        }
    }
    return out;
}

// The indices are not checked, so the message must come from this same source.
std::u16string MessageSource::text(const Message& message) const {
    std::u16string out;
    const auto& sentences = documents_[static_cast<std::size_t>(message.document)];
    for (int i = 0; i < message.count; ++i) {
        if (i > 0) out.push_back(u' ');
        out += sentences[static_cast<std::size_t>(message.first + i)].text;
    }
    return out;
}

// Nothing is put between sentences, so the result has exactly `message.letters` characters.
std::u16string MessageSource::letters(const Message& message) const {
    std::u16string out;
    const auto& sentences = documents_[static_cast<std::size_t>(message.document)];
    for (int i = 0; i < message.count; ++i)
        out += sentences[static_cast<std::size_t>(message.first + i)].letters;
    return out;
}

}  // namespace velmar::bench
