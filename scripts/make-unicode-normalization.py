#!/usr/bin/env python3
"""Writes text/normalization_table.inc, the data of Unicode's canonical normalisation (NFC)
from the Unicode Character Database as Python's unicodedata module holds it (the version is
written into the file): each character's canonical decomposition (one step, as the database
gives it), the canonical combining classes, and the pairs that compose, without the
composition exclusions. Which pairs compose is found by asking unicodedata for the NFC of
each pair, so that the exclusions (scripts, singletons, non-starter decompositions, post
composition version) are Python's own. The Hangul syllables are left to their arithmetic.

With --cases FILE it writes the test cases of tests/text instead: one line for each code point
that has a canonical decomposition (Hangul syllables sampled), and sequences of marks in other
orders, each as its code points, its NFC and its NFD.

Run it again only to move to a newer Unicode version (the same one as
scripts/make-unicode-letters.py).
"""
import sys
import unicodedata

TOP = 0x110000
HANGUL_FIRST, HANGUL_LAST = 0xAC00, 0xD7A3


def is_hangul(cp):
    return HANGUL_FIRST <= cp <= HANGUL_LAST


def canonical_decomposition(cp):
    """The one-step canonical decomposition of cp as code points, or None."""
    text = unicodedata.decomposition(chr(cp))
    if not text or text.startswith("<"):
        return None
    return [int(part, 16) for part in text.split()]


def combining_ranges():
    ranges = []
    for cp in range(TOP):
        ccc = unicodedata.combining(chr(cp))
        if ccc == 0:
            continue
        if ranges and ranges[-1][1] == cp - 1 and ranges[-1][2] == ccc:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp, ccc])
    return ranges


def write_table(path):
    decompositions = []
    compositions = []
    for cp in range(TOP):
        if is_hangul(cp):
            continue
        parts = canonical_decomposition(cp)
        if parts is None:
            continue
        decompositions.append((cp, parts[0], parts[1] if len(parts) == 2 else 0))
        if len(parts) == 2 and unicodedata.normalize("NFC", chr(parts[0]) + chr(parts[1])) == chr(cp):
            compositions.append((parts[0], parts[1], cp))
    compositions.sort()
    ranges = combining_ranges()
    with open(path, "w", encoding="utf-8") as out:
        out.write("// Written by scripts/make-unicode-normalization.py from the Unicode Character "
                  "Database,\n// version %s; do not edit.\n\n" % unicodedata.unidata_version)
        out.write("constexpr const char* unicode_version = \"%s\";\n\n" % unicodedata.unidata_version)
        out.write("// Each character with a canonical decomposition (Hangul syllables aside), and "
                  "its\n// decomposition's one or two characters (0 for none), by code point.\n"
                  "constexpr Decomposition decompositions[] = {\n")
        for cp, first, second in decompositions:
            out.write("    {0x%X, 0x%X, 0x%X},\n" % (cp, first, second))
        out.write("};\n\n// The canonical combining classes other than 0, as ranges of code points "
                  "of one class.\nconstexpr CombiningRange combining_classes[] = {\n")
        for first, last, ccc in ranges:
            out.write("    {0x%X, 0x%X, %d},\n" % (first, last, ccc))
        out.write("};\n\n// The pairs that compose into a primary composite, by first and second "
                  "character.\nconstexpr Composition compositions[] = {\n")
        for first, second, cp in compositions:
            out.write("    {0x%X, 0x%X, 0x%X},\n" % (first, second, cp))
        out.write("};\n")
    print("%d decompositions, %d combining ranges, %d compositions"
          % (len(decompositions), len(ranges), len(compositions)))


def hexes(text):
    return " ".join("%04X" % ord(c) for c in text)


def write_cases(path):
    cases = []
    for cp in range(TOP):
        if (is_hangul(cp) and (cp - HANGUL_FIRST) % 97 != 0 and cp != HANGUL_LAST) or \
                (not is_hangul(cp) and canonical_decomposition(cp) is None):
            continue
        cases.append(chr(cp))
    # Marks in another order than the canonical one, marks of one class (which must keep their
    # order), marks blocked from their starter, a composition exclusion after a starter, and
    # Hangul jamo one by one.
    cases += [
        "a\u0323\u0302", "a\u0302\u0323", "e\u0302\u0301\u0323", "o\u031b\u0323\u0301",
        "o\u0301\u031b", "u\u031b\u0309", "A\u0301\u0301", "a\u0308\u0301\u0304",
        "a\u0301\u0308", "e\u0301\u0300", "a\u05b0\u0301", "a\u0315\u0300\u05ae\u0300b",
        "s\u0307\u0323", "q\u0307\u0323", "\u1e0b\u0323", "\u0041\u030a\u0328",
        "\u0915\u093c", "\u0928\u093c", "\u05d9\u05b4", "\u0f40\u0fb5", "a\u0344",
        "\u1100\u1161", "\u1100\u1161\u11a8", "\uac00\u11a8", "\uac01\u11a8", "\u1100\u11a8",
        "\u1112\u1175\u11c2", "\u110b\u1173\u11af\u1100\u1161",
        "\u0308\u0301a", "\u0301", "x\u0338\u0308", "=\u0338", "\u00c5\u0301", "\u212b",
        "\u2126\u0301", "\u0958", "\u2adc", "\u1f80\u0345", "\u03b1\u0345\u0313\u0301",
        "\U0001d15e\U0001d165", "\U000110a5\U000110ba",
    ]
    words = ("Tiếng Việt có dấu, người ơi, ông ấy ưa những chữ này: "
             "Hà Nội, Đà Nẵng, Huế, phở, bánh mì, cà phê sữa đá, quốc ngữ")
    cases += [unicodedata.normalize("NFD", words), words]
    with open(path, "w", encoding="utf-8") as out:
        out.write("# Written by scripts/make-unicode-normalization.py --cases from the Unicode "
                  "Character\n# Database, version %s. Each line: a text; its NFC; its NFD "
                  "(code points in hex).\n" % unicodedata.unidata_version)
        for text in cases:
            out.write("%s;%s;%s\n" % (hexes(text), hexes(unicodedata.normalize("NFC", text)),
                                      hexes(unicodedata.normalize("NFD", text))))
    print("%d cases" % len(cases))


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--cases":
        write_cases(sys.argv[2])
    else:
        write_table(sys.argv[1] if len(sys.argv) > 1 else "text/normalization_table.inc")
