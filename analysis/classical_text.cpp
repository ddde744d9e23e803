#include "analysis/classical_text.h"

#include <string_view>

#include "text/unicode_letters.h"

namespace velmar::analysis {

namespace {

void append_capital(std::u16string& out, char16_t c) {
    if (c >= u'a' && c <= u'z') return out.push_back(static_cast<char16_t>(c - u'a' + u'A'));
    if (c >= u'A' && c <= u'Z') return out.push_back(c);
    // Cyrillic: the capitals А..Я, the small letters а..я 32 above them, and the letters
    // of the other Cyrillic alphabets (Ѐ..Џ, ѐ..џ) 80 apart; 'Ё' is written as 'Е'.
    if (c == u'Ё' || c == u'ё') return out.push_back(u'Е');
    if (c >= u'А' && c <= u'Я') return out.push_back(c);
    if (c >= u'а' && c <= u'я') return out.push_back(static_cast<char16_t>(c - 32));
    if (c >= u'Ѐ' && c <= u'Џ') return out.push_back(c);
    if (c >= u'ѐ' && c <= u'џ') return out.push_back(static_cast<char16_t>(c - 80));
    // Beyond them (Ґ, Ғ, Қ, Ң, Ү, ...) each capital is followed by its small letter.
    if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
        (c >= 0x04D0 && c <= 0x04FF))
        return out.push_back(static_cast<char16_t>(c & ~1));
    // Greek: Α..Ω and α..ω 32 apart, final sigma as sigma; the letters with a tonos lose it.
    if (c == u'ς') return out.push_back(u'Σ');
    if (c >= u'Α' && c <= u'Ω' && c != 0x03A2) return out.push_back(c);
    if (c >= u'α' && c <= u'ω') return out.push_back(static_cast<char16_t>(c - 32));
    constexpr std::u16string_view tonos = u"ΆΈΉΊΌΎΏάέήίόύώ";
    constexpr std::u16string_view plain = u"ΑΕΗΙΟΥΩΑΕΗΙΟΥΩ";
    if (const auto at = tonos.find(c); at != std::u16string_view::npos)
        return out.push_back(plain[at]);
    // Latin: the capitals of Unicode's table of letters (text/unicode_letters.h).
    for (const char capital : text::classical_capitals(c))
        out.push_back(static_cast<char16_t>(capital));
}

}  // namespace

std::u16string classical_letters(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text)
        append_capital(out, c);
    return out;
}

}  // namespace velmar::analysis
