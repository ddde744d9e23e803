#pragma once

// What the solver's benchmarks share: the held-out text, passages of it, random grilles and
// the figures of a series of trials.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/alphabet.h"
#include "solver/reading.h"
#include "solver/scoring/data_file.h"
#include "solver/search.h"
#include "text/utf8.h"

namespace velmar::bench {

using solver::Language;

// Returns the held-out text in `path` with its line breaks kept (one document a line); a
// tab, or a character beyond the 16-bit plane, becomes a space. Exits with a message when
// the file is missing, as no benchmark can run without it; `maker` names what writes it.
inline std::u16string load_heldout_file(const std::string& path, const char* maker) {
    std::string bytes;
    try {
        bytes = solver::read_whole_file(path, "held-out text");
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << " (run " << maker << ")\n";
        std::exit(1);
    }
    std::u16string text;
    for (char32_t c : text::decode_utf8_replacing(bytes))
        text.push_back(c == U'\t' || c > 0xffff ? u' ' : static_cast<char16_t>(c));
    return text;
}

// Returns the held-out text of `language` in `dir`, as load_heldout_file reads it.
inline std::u16string load_heldout(const std::string& dir, Language language) {
    return load_heldout_file(dir + "/" + std::string(solver::language_code(language)) + ".txt",
                             "scripts/build-language-tables.sh");
}

// Returns the held-out text as one run of text, the documents joined by spaces.
inline std::u16string running_text(std::u16string text) {
    std::replace(text.begin(), text.end(), u'\n', u' ');
    return text;
}

inline char16_t upper(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c >= u'а' && c <= u'я') return static_cast<char16_t>(c - 32);
    if (c == u'ё') return u'Ё';
    if (c == u'ä') return u'Ä';
    if (c == u'ö') return u'Ö';
    if (c == u'ü') return u'Ü';
    return c;
}

// Returns `length` characters of running text from a random word start: its letters in
// capitals or, in the window's format, the text with '_' for each run of spaces.
inline std::u16string passage(const std::u16string& running, Language language, int length,
                              bool window_format, std::mt19937_64& rng) {
    const solver::Alphabet alphabet(language);
    for (;;) {
        std::size_t at = rng() % (running.size() - 4000);
        while (at < running.size() && running[at] != u' ')
            ++at;
        ++at;
        std::u16string out;
        for (; at < running.size() && static_cast<int>(out.size()) < length; ++at) {
            const char16_t ch = running[at];
            if (window_format) {
                if (ch == u' ' && !out.empty() && out.back() == u'_') continue;
                out.push_back(ch == u' ' ? u'_' : ch);
            } else if (alphabet.classify(ch).kind == solver::Symbol::Kind::letter) {
                out.push_back(upper(ch));
            }
        }
        if (static_cast<int>(out.size()) == length) return out;
    }
}

// A random grille: one hole in every group, each turn as likely.
inline std::vector<std::uint8_t> random_holes(const solver::Reading& reading,
                                              std::mt19937_64& rng) {
    std::vector<std::uint8_t> holes(static_cast<std::size_t>(reading.groups()));
    for (auto& h : holes)
        h = static_cast<std::uint8_t>(rng() & 3);
    return holes;
}

// Returns the number of quarter turns (1..3) that turn `holes` into `key`, or 0 when `key`
// is no turn of them: a miss of the start position tells itself apart from a wrong grille.
inline int key_turn(const solver::Reading& reading, const std::vector<std::uint8_t>& holes,
                    const std::string& key) {
    for (int k = 1; k < 4; ++k) {
        auto turned = holes;
        for (auto& h : turned)
            h = static_cast<std::uint8_t>((h + k) & 3);
        if (reading.bits(turned) == key) return k;
    }
    return 0;
}

// Returns the 64-bit FNV-1a hash of the text's UTF-16 units in 16 hexadecimal digits: what a
// trial's stderr line names its cryptogram by, so that the lines of one trial from two builds
// can be told to be the same trial.
inline std::string fingerprint(const std::u16string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char16_t unit : text)
        for (int byte = 0; byte < 2; ++byte) {
            hash ^= (static_cast<std::uint64_t>(unit) >> (8 * byte)) & 0xff;
            hash *= 0x100000001b3ULL;
        }
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        out[static_cast<std::size_t>(i)] = digits[hash & 0xf];
    return out;
}

// Returns how a search ended, as a trial's stderr line names it.
inline const char* end_name(solver::SearchEnd end) {
    switch (end) {
        case solver::SearchEnd::agreed:
            return "agreed";
        case solver::SearchEnd::exhausted:
            return "exhausted";
        case solver::SearchEnd::restart_limit:
            return "restart_limit";
        case solver::SearchEnd::time_limit:
            return "time_limit";
        case solver::SearchEnd::interrupted:
            return "interrupted";
    }
    return "unknown";
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace velmar::bench
