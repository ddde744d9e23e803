#pragma once

#include <string>
#include <string_view>

namespace velmar::text {

// Unicode's canonical normalisation, so that a text typed or saved with its accents as
// separate marks ('e' U+0065 and U+0301) reads as the same letters as one written with
// the composed characters ('é' U+00E9). Every text the program reads from outside is made
// NFC where it is decoded. The data comes from scripts/make-unicode-normalization.py.

// The Unicode version the tables hold ("14.0.0").
std::string_view normalization_unicode_version();

// The canonical combining class of `c` (0 for a starter).
int combining_class(char32_t c);

// Normalization Form D: each character canonically decomposed in full (Hangul syllables
// into their jamo), the marks of each run put in canonical order.
std::u32string nfd(std::u32string_view text);

// Normalization Form C: NFD, then each mark composed with the starter before it when a
// primary composite holds both and no mark between blocks it.
std::u32string nfc(std::u32string_view text);
// The same for UTF-16; a surrogate without its other half is kept as it is.
std::u16string nfc(std::u16string_view text);

}  // namespace velmar::text
