#include "analysis/classical_text.h"

#include <algorithm>
#include <iterator>

namespace velmar::analysis {

namespace {

// A Latin letter outside ASCII and the capitals it is written with.
struct Folded {
    char16_t letter;
    const char* capitals;
};

// Sorted by letter: Latin-1, Latin Extended-A and -B, and the capital sharp s.
constexpr Folded latin_folds[] = {
    {0x00C0, "A"},  {0x00C1, "A"},  {0x00C2, "A"},  {0x00C3, "A"},  {0x00C4, "A"},  {0x00C5, "A"},
    {0x00C6, "AE"}, {0x00C7, "C"},  {0x00C8, "E"},  {0x00C9, "E"},  {0x00CA, "E"},  {0x00CB, "E"},
    {0x00CC, "I"},  {0x00CD, "I"},  {0x00CE, "I"},  {0x00CF, "I"},  {0x00D0, "D"},  {0x00D1, "N"},
    {0x00D2, "O"},  {0x00D3, "O"},  {0x00D4, "O"},  {0x00D5, "O"},  {0x00D6, "O"},  {0x00D8, "O"},
    {0x00D9, "U"},  {0x00DA, "U"},  {0x00DB, "U"},  {0x00DC, "U"},  {0x00DD, "Y"},  {0x00DE, "TH"},
    {0x00DF, "SS"}, {0x00E0, "A"},  {0x00E1, "A"},  {0x00E2, "A"},  {0x00E3, "A"},  {0x00E4, "A"},
    {0x00E5, "A"},  {0x00E6, "AE"}, {0x00E7, "C"},  {0x00E8, "E"},  {0x00E9, "E"},  {0x00EA, "E"},
    {0x00EB, "E"},  {0x00EC, "I"},  {0x00ED, "I"},  {0x00EE, "I"},  {0x00EF, "I"},  {0x00F0, "D"},
    {0x00F1, "N"},  {0x00F2, "O"},  {0x00F3, "O"},  {0x00F4, "O"},  {0x00F5, "O"},  {0x00F6, "O"},
    {0x00F8, "O"},  {0x00F9, "U"},  {0x00FA, "U"},  {0x00FB, "U"},  {0x00FC, "U"},  {0x00FD, "Y"},
    {0x00FE, "TH"}, {0x00FF, "Y"},  {0x0100, "A"},  {0x0101, "A"},  {0x0102, "A"},  {0x0103, "A"},
    {0x0104, "A"},  {0x0105, "A"},  {0x0106, "C"},  {0x0107, "C"},  {0x0108, "C"},  {0x0109, "C"},
    {0x010A, "C"},  {0x010B, "C"},  {0x010C, "C"},  {0x010D, "C"},  {0x010E, "D"},  {0x010F, "D"},
    {0x0110, "D"},  {0x0111, "D"},  {0x0112, "E"},  {0x0113, "E"},  {0x0114, "E"},  {0x0115, "E"},
    {0x0116, "E"},  {0x0117, "E"},  {0x0118, "E"},  {0x0119, "E"},  {0x011A, "E"},  {0x011B, "E"},
    {0x011C, "G"},  {0x011D, "G"},  {0x011E, "G"},  {0x011F, "G"},  {0x0120, "G"},  {0x0121, "G"},
    {0x0122, "G"},  {0x0123, "G"},  {0x0124, "H"},  {0x0125, "H"},  {0x0126, "H"},  {0x0127, "H"},
    {0x0128, "I"},  {0x0129, "I"},  {0x012A, "I"},  {0x012B, "I"},  {0x012C, "I"},  {0x012D, "I"},
    {0x012E, "I"},  {0x012F, "I"},  {0x0130, "I"},  {0x0131, "I"},  {0x0132, "IJ"}, {0x0133, "IJ"},
    {0x0134, "J"},  {0x0135, "J"},  {0x0136, "K"},  {0x0137, "K"},  {0x0138, "K"},  {0x0139, "L"},
    {0x013A, "L"},  {0x013B, "L"},  {0x013C, "L"},  {0x013D, "L"},  {0x013E, "L"},  {0x013F, "L"},
    {0x0140, "L"},  {0x0141, "L"},  {0x0142, "L"},  {0x0143, "N"},  {0x0144, "N"},  {0x0145, "N"},
    {0x0146, "N"},  {0x0147, "N"},  {0x0148, "N"},  {0x0149, "N"},  {0x014A, "N"},  {0x014B, "N"},
    {0x014C, "O"},  {0x014D, "O"},  {0x014E, "O"},  {0x014F, "O"},  {0x0150, "O"},  {0x0151, "O"},
    {0x0152, "OE"}, {0x0153, "OE"}, {0x0154, "R"},  {0x0155, "R"},  {0x0156, "R"},  {0x0157, "R"},
    {0x0158, "R"},  {0x0159, "R"},  {0x015A, "S"},  {0x015B, "S"},  {0x015C, "S"},  {0x015D, "S"},
    {0x015E, "S"},  {0x015F, "S"},  {0x0160, "S"},  {0x0161, "S"},  {0x0162, "T"},  {0x0163, "T"},
    {0x0164, "T"},  {0x0165, "T"},  {0x0166, "T"},  {0x0167, "T"},  {0x0168, "U"},  {0x0169, "U"},
    {0x016A, "U"},  {0x016B, "U"},  {0x016C, "U"},  {0x016D, "U"},  {0x016E, "U"},  {0x016F, "U"},
    {0x0170, "U"},  {0x0171, "U"},  {0x0172, "U"},  {0x0173, "U"},  {0x0174, "W"},  {0x0175, "W"},
    {0x0176, "Y"},  {0x0177, "Y"},  {0x0178, "Y"},  {0x0179, "Z"},  {0x017A, "Z"},  {0x017B, "Z"},
    {0x017C, "Z"},  {0x017D, "Z"},  {0x017E, "Z"},  {0x017F, "S"},  {0x0197, "I"},  {0x019A, "L"},
    {0x01A0, "O"},  {0x01A1, "O"},  {0x01AF, "U"},  {0x01B0, "U"},  {0x01B5, "Z"},  {0x01B6, "Z"},
    {0x01C4, "DZ"}, {0x01C5, "DZ"}, {0x01C6, "DZ"}, {0x01C7, "LJ"}, {0x01C8, "LJ"}, {0x01C9, "LJ"},
    {0x01CA, "NJ"}, {0x01CB, "NJ"}, {0x01CC, "NJ"}, {0x01CD, "A"},  {0x01CE, "A"},  {0x01CF, "I"},
    {0x01D0, "I"},  {0x01D1, "O"},  {0x01D2, "O"},  {0x01D3, "U"},  {0x01D4, "U"},  {0x01D5, "U"},
    {0x01D6, "U"},  {0x01D7, "U"},  {0x01D8, "U"},  {0x01D9, "U"},  {0x01DA, "U"},  {0x01DB, "U"},
    {0x01DC, "U"},  {0x01DE, "A"},  {0x01DF, "A"},  {0x01E0, "A"},  {0x01E1, "A"},  {0x01E2, "AE"},
    {0x01E3, "AE"}, {0x01E4, "G"},  {0x01E5, "G"},  {0x01E6, "G"},  {0x01E7, "G"},  {0x01E8, "K"},
    {0x01E9, "K"},  {0x01EA, "O"},  {0x01EB, "O"},  {0x01EC, "O"},  {0x01ED, "O"},  {0x01F0, "J"},
    {0x01F1, "DZ"}, {0x01F2, "DZ"}, {0x01F3, "DZ"}, {0x01F4, "G"},  {0x01F5, "G"},  {0x01F8, "N"},
    {0x01F9, "N"},  {0x01FA, "A"},  {0x01FB, "A"},  {0x01FC, "AE"}, {0x01FD, "AE"}, {0x01FE, "O"},
    {0x01FF, "O"},  {0x0200, "A"},  {0x0201, "A"},  {0x0202, "A"},  {0x0203, "A"},  {0x0204, "E"},
    {0x0205, "E"},  {0x0206, "E"},  {0x0207, "E"},  {0x0208, "I"},  {0x0209, "I"},  {0x020A, "I"},
    {0x020B, "I"},  {0x020C, "O"},  {0x020D, "O"},  {0x020E, "O"},  {0x020F, "O"},  {0x0210, "R"},
    {0x0211, "R"},  {0x0212, "R"},  {0x0213, "R"},  {0x0214, "U"},  {0x0215, "U"},  {0x0216, "U"},
    {0x0217, "U"},  {0x0218, "S"},  {0x0219, "S"},  {0x021A, "T"},  {0x021B, "T"},  {0x021E, "H"},
    {0x021F, "H"},  {0x0226, "A"},  {0x0227, "A"},  {0x0228, "E"},  {0x0229, "E"},  {0x022A, "O"},
    {0x022B, "O"},  {0x022C, "O"},  {0x022D, "O"},  {0x022E, "O"},  {0x022F, "O"},  {0x0230, "O"},
    {0x0231, "O"},  {0x0232, "Y"},  {0x0233, "Y"},  {0x1E9E, "SS"},
};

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
    const auto* fold =
        std::lower_bound(std::begin(latin_folds), std::end(latin_folds), c,
                         [](const Folded& f, char16_t letter) { return f.letter < letter; });
    if (fold != std::end(latin_folds) && fold->letter == c)
        for (const char* p = fold->capitals; *p != '\0'; ++p)
            out.push_back(static_cast<char16_t>(*p));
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
