#!/usr/bin/env python3
"""Writes text/unicode_letters_table.inc: which code points are letters, each capital's
small letter, each letter's fold (its small letter without accents) and the capitals a
classical cryptogram writes each Latin letter with, from the Unicode Character Database as
Python's unicodedata module holds it (the version is written into the file).

A letter folds to the first character of its small letter's canonical decomposition ('É' to
'e', 'ё' to 'е', 'ά' to 'α'); a Latin letter that Unicode does not decompose but names as a
letter with a stroke, bar, hook or the like folds to that letter ('ł' to 'l', 'ø' to 'o'); a
few more fold by hand (below). The classical capitals of a Latin letter are those of the
letter its folds lead to, when that is one of a to z, or those of the ligature it is written
with ('æ' as AE, 'ß' as SS, 'ǆ' as DZ). Run it again only to move to a newer Unicode version.
"""
import re
import sys
import unicodedata

# Letters that neither decomposition nor their names fold, as cryptographers write them.
BY_HAND = {
    "æ": "a", "œ": "o", "ß": "s", "ı": "i", "ĸ": "k", "ſ": "s", "ς": "σ", "ŋ": "n", "ð": "d",
    "þ": "t",
}

# The Latin letters a classical cryptogram writes with more than one capital, by their small
# letter (or the letter itself when it has none); the letters that fold to one of them
# ('ǣ' to 'æ') are written the same.
LIGATURES = {
    "æ": "AE", "œ": "OE", "ß": "SS", "þ": "TH", "ĳ": "IJ", "ǆ": "DZ", "ǅ": "DZ", "ǳ": "DZ",
    "ǲ": "DZ", "ǉ": "LJ", "ǈ": "LJ", "ǌ": "NJ", "ǋ": "NJ", "ŉ": "N",
}

NAMED = re.compile(r"^LATIN (?:SMALL|CAPITAL) LETTER ([A-Z]) WITH ")


def is_letter(c):
    return unicodedata.category(c).startswith("L")


def fold(c):
    small = c.lower()
    if len(small) != 1:
        small = c
    if small in BY_HAND:
        return BY_HAND[small]
    base = unicodedata.normalize("NFD", small)[0].lower()[0]
    if base != small and is_letter(base):
        return base
    name = unicodedata.name(small, "")
    named = NAMED.match(name)
    if named:
        return named.group(1).lower()
    return small


def classical_capitals(c):
    """The capitals a classical cryptogram writes the Latin letter c with, or None."""
    if not unicodedata.name(c, "").startswith("LATIN "):
        return None
    seen = c
    while True:
        small = seen.lower() if len(seen.lower()) == 1 else seen
        if small in LIGATURES:
            return LIGATURES[small]
        if "a" <= small <= "z":
            return small.upper()
        folded = fold(seen)
        if folded == seen or folded == small:
            return None
        seen = folded


def main(path):
    top = 0x30000
    ranges = []
    smalls = []
    folds = []
    capitals = []
    start = None
    for cp in range(top + 1):
        c = chr(cp)
        letter = cp < top and is_letter(c)
        if letter and start is None:
            start = cp
        if not letter and start is not None:
            ranges.append((start, cp - 1))
            start = None
        # Hangul syllables and the CJK compatibility ideographs decompose too, but into
        # other letters of their own script, which a letter model must keep apart.
        if letter and not (0xAC00 <= cp <= 0xD7A3 or 0xF900 <= cp <= 0xFAFF or cp >= 0x2F800):
            f = fold(c)
            if f != c:
                folds.append((cp, ord(f)))
            small = c.lower()
            if len(small) == 1 and small != c:
                smalls.append((cp, ord(small)))
        if letter and cp >= 0x80 and cp < 0x10000:
            written = classical_capitals(c)
            if written:
                capitals.append((cp, written))
    with open(path, "w", encoding="utf-8") as out:
        out.write("// Written by scripts/make-unicode-letters.py from the Unicode Character "
                  "Database,\n// version %s; do not edit.\n\n" % unicodedata.unidata_version)
        out.write("constexpr const char* unicode_version = \"%s\";\n\n" % unicodedata.unidata_version)
        out.write("// The letters (general category L), as ranges of code points, first and "
                  "last.\nconstexpr LetterRange letter_ranges[] = {\n")
        for a, b in ranges:
            out.write("    {0x%X, 0x%X},\n" % (a, b))
        out.write("};\n\n// Each capital letter that has one small letter, and that letter, by code "
                  "point.\nconstexpr LetterFold small_letters[] = {\n")
        for a, b in smalls:
            out.write("    {0x%X, 0x%X},\n" % (a, b))
        out.write("};\n\n// Each letter that folds, and its fold, by code point.\n"
                  "constexpr LetterFold letter_folds[] = {\n")
        for a, b in folds:
            out.write("    {0x%X, 0x%X},\n" % (a, b))
        out.write("};\n\n// Each Latin letter outside ASCII (in the Basic Multilingual Plane) a "
                  "classical\n// cryptogram writes, and the capitals it writes it with, by code "
                  "point.\nconstexpr ClassicalCapitals classical_capitals_table[] = {\n")
        for a, b in capitals:
            out.write("    {0x%X, \"%s\"},\n" % (a, b))
        out.write("};\n")
    print("%d ranges, %d small letters, %d folds, %d classical letters"
          % (len(ranges), len(smalls), len(folds), len(capitals)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "text/unicode_letters_table.inc")
