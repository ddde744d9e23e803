#!/usr/bin/env python3
"""A plain second implementation of the turning grille on boards of side 2 to 30, even and odd.

It is kept apart from the C++ on purpose: tests/cli/fixtures/odd_boards.txt is written by it
(--write-fixture), and the command line's answers are held to it.

The board of side S is numbered row by row from 0. A quarter turn clockwise carries (row, column)
to (column, S - 1 - row). On an odd board the centre turns onto itself; cut out, it is read once,
in the first position ("first") or the last ("last"), at its row-by-row place among that
position's holes; not cut out ("none"), it holds a null and is never read.

    grille_reference.py encrypt --key K [--centre first|last] [--turn T] [--start K] [--reverse] TEXT
    grille_reference.py decrypt --key K [...] CRYPTOGRAM
    grille_reference.py convert --key K --to bits|numbers|digits [--centre R] [--turn T]
    grille_reference.py --write-fixture PATH
    grille_reference.py --self-check
"""

import argparse
import math
import random
import sys


class KeyError_(ValueError):
    pass


def turned(cell, side, turn, times=1):
    row, col = divmod(cell, side)
    for _ in range(times % 4):
        if turn == "clockwise":
            row, col = col, side - 1 - row
        else:
            row, col = side - 1 - col, row
    return row * side + col


def centre_cell(side):
    return (side // 2) * side + side // 2 if side % 2 else None


def groups(side):
    """The groups of four cells, each from its member in the top-left rectangle, clockwise."""
    half = side // 2
    cols = half if side % 2 == 0 else half + 1
    return [[turned(r * side + c, side, "clockwise", k) for k in range(4)]
            for r in range(half) for c in range(cols)]


class Grille:
    """The holes of the key as written (centre excluded) and the centre rule."""

    def __init__(self, side, holes, centre):
        self.side, self.holes, self.centre = side, frozenset(holes), centre
        if side % 2 == 0 and centre != "none":
            raise KeyError_("an even board has no centre")
        for group in groups(side):
            if sum(cell in self.holes for cell in group) != 1:
                raise KeyError_("group %s does not have exactly one hole" % group)
        if len(self.holes) != len(groups(side)):
            raise KeyError_("wrong number of holes")

    def position(self, index, turn, start):
        """The cells open in position index (0..3), in row-by-row order."""
        cells = {turned(h, self.side, turn, start + index) for h in self.holes}
        if (self.centre, index) in (("first", 0), ("last", 3)):
            cells.add(centre_cell(self.side))
        return sorted(cells)

    def block_length(self):
        return self.side ** 2 - (1 if self.centre == "none" and self.side % 2 else 0)


def random_grille(side, centre, rng):
    return Grille(side, [rng.choice(g) for g in groups(side)], centre)


# Key notations.

def to_bits(g):
    cut = g.centre in ("first", "last")
    return "".join("1" if c in g.holes or (cut and c == centre_cell(g.side)) else "0"
                   for c in range(g.side ** 2))


def to_numbers(g):
    cells = set(g.holes)
    if g.centre in ("first", "last"):
        cells.add(centre_cell(g.side))
    return ",".join(str(c + 1) for c in sorted(cells))


def to_digits(g, turn):
    digits = ["0"] * g.side ** 2
    for k in range(4):
        for h in g.holes:
            digits[turned(h, g.side, turn, k)] = str(k + 1)
    if g.side % 2:
        digits[centre_cell(g.side)] = {"first": "1", "last": "4", "none": "0"}[g.centre]
    return "".join(digits)


def side_of_count(count):
    for side in range(2, 31):
        h = len(groups(side))
        if count == h and side % 2 == 0:
            return side, "none"
        if side % 2 and count in (h, h + 1):
            return side, "none" if count == h else "cut"
    raise KeyError_("no board has %d holes" % count)


def parse_key(key, centre="first", turn="clockwise"):
    """A key in bits, numbers or digits; centre is the rule for a cut-out centre
    (a digits key's centre digit decides instead)."""
    key = key.strip()
    length_side = math.isqrt(len(key))
    if "," in key or " " in key or length_side < 2 or length_side ** 2 != len(key):
        numbers = [int(t) for t in key.replace(",", " ").split()]
        side, cut = side_of_count(len(numbers))
        if any(n < 1 or n > side ** 2 for n in numbers) or len(set(numbers)) != len(numbers):
            raise KeyError_("a number outside the board or given twice")
        cells = {n - 1 for n in numbers}
        mid = centre_cell(side)
        if cut == "cut" and mid not in cells:
            raise KeyError_("the centre is not among the numbers")
        return Grille(side, cells - {mid}, centre if cut == "cut" else "none")
    side = math.isqrt(len(key))
    if side * side != len(key) or not 2 <= side <= 30:
        raise KeyError_("a key of %d characters fits no board" % len(key))
    mid = centre_cell(side)
    if set(key) <= set("01"):
        cells = {c for c, b in enumerate(key) if b == "1"}
        cut = mid is not None and mid in cells
        return Grille(side, cells - {mid}, centre if cut else "none")
    if not set(key) <= set("01234"):
        raise KeyError_("not a key")
    rule = "none"
    if mid is not None:
        rule = {"1": "first", "4": "last", "0": "none"}.get(key[mid])
        if rule is None:
            raise KeyError_("the centre's digit must be 0, 1 or 4")
    cells = {c for c, d in enumerate(key) if d == "1" and c != mid}
    g = Grille(side, cells, rule)
    if to_digits(g, turn) != key:
        raise KeyError_("the digits do not follow the turns")
    return g


# The cipher.

def encrypt(g, text, turn="clockwise", start=0, reverse=False, null="?"):
    length = g.block_length()
    if not text or len(text) % length:
        raise ValueError("the text must fill whole blocks of %d" % length)
    if reverse:
        text = text[::-1]
    out = []
    for b in range(0, len(text), length):
        block, board = iter(text[b:b + length]), [null] * g.side ** 2
        for index in range(4):
            for cell in g.position(index, turn, start):
                board[cell] = next(block)
        out.append("".join(board))
    return "".join(out)


def decrypt(g, cryptogram, turn="clockwise", start=0, reverse=False):
    cells = g.side ** 2
    if not cryptogram or len(cryptogram) % cells:
        raise ValueError("the cryptogram must fill whole boards of %d" % cells)
    text = "".join(cryptogram[b + cell] for b in range(0, len(cryptogram), cells)
                   for index in range(4) for cell in g.position(index, turn, start))
    return text[::-1] if reverse else text


# The fixture.

def fixture_cases():
    rng = random.Random(20261218)
    plan = []
    turns = ("clockwise", "counterclockwise")
    for side in (3, 5, 7, 9, 13, 21, 29):
        for centre in ("first", "last", "none"):
            plan.append((side, centre))
    for side in (3, 5, 7, 9, 13, 3, 5, 7, 9, 13):
        plan.append((side, rng.choice(("first", "last", "none"))))
    for side in (2, 6, 30):
        for _ in range(3):
            plan.append((side, "none"))
    cases = []
    for n, (side, centre) in enumerate(plan):
        g = random_grille(side, centre, rng)
        turn = turns[n % 2]
        start = (n // 2) % 4
        reverse = n % 5 in (1, 3)
        blocks = 3 if n % 4 == 3 else 1
        text = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                       for _ in range(blocks * g.block_length()))
        cases.append({
            "side": side, "centre": centre, "turn": turn, "start": start,
            "reverse": "yes" if reverse else "no", "blocks": blocks,
            "bits": to_bits(g), "numbers": to_numbers(g), "digits": to_digits(g, turn),
            "text": text, "cryptogram": encrypt(g, text, turn, start, reverse),
        })
    return cases


def broken_keys():
    """Odd keys each with one fault: (name, notation, key, side)."""
    rng = random.Random(4417)
    out = []
    for side in (5, 9):
        g = random_grille(side, "first", rng)
        mid = centre_cell(side)
        digits = to_digits(g, "clockwise")
        out.append(("centre_digit_2_side_%d" % side, "digits",
                    digits[:mid] + "2" + digits[mid + 1:], side))
        bits = list(to_bits(g))
        group = groups(side)[0]
        extra = next(c for c in group if c not in g.holes)
        bits[extra] = "1"
        out.append(("two_holes_in_a_group_side_%d" % side, "bits", "".join(bits), side))
        numbers = to_numbers(g).split(",")
        numbers[-1] = str(side * side + 3)
        out.append(("number_beyond_the_board_side_%d" % side, "numbers", ",".join(numbers),
                    side))
    return out


FIELDS = ("side", "centre", "turn", "start", "reverse", "blocks", "bits", "numbers", "digits",
          "text", "cryptogram")


def write_fixture(path):
    lines = [
        "# Turning grilles on boards of odd side (and a few even ones), written by",
        "# scripts/grille_reference.py --write-fixture, from its seeded draws; that script does",
        "# the cipher on its own, apart from the C++. A case is a run of 'field value' lines ended",
        "# by a blank line. A centre that is not cut out holds '?' in the cryptogram: encrypt puts",
        "# a random null there. 'broken NAME NOTATION SIDE KEY' lines are odd keys with one fault.",
        "",
    ]
    for case in fixture_cases():
        lines += ["%s %s" % (f, case[f]) for f in FIELDS] + [""]
    for name, notation, key, side in broken_keys():
        lines.append("broken %s %s %d %s" % (name, notation, side, key))
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def self_check():
    # The worked examples of the README, on a board of side 4.
    g = parse_key("3,6,9,16")
    assert to_bits(g) == "0010010010000001" and to_digits(g, "clockwise") == "3214412314322341"
    assert decrypt(g, "IEAMNBFJCOKGHLPD") == "ABCDEFGHIJKLMNOP"
    assert decrypt(g, "IMAEFBNJCGKOPLHD", "counterclockwise") == "ABCDEFGHIJKLMNOP"
    assert to_numbers(parse_key(to_bits(g), turn="clockwise")) == "3,6,9,16"
    assert decrypt(g, "ttuh93oazrln__e5_t,n_neeotmeM_ao", "counterclockwise",
                   reverse=True).startswith("Meet_me_at_noon,_not_later")
    assert decrypt(g, "IEAMNBFJCOKGHLPD", start=1) == decrypt(
        parse_key("2,7,12,13"), "IEAMNBFJCOKGHLPD")
    rng = random.Random(1)
    trials = 0
    for side in range(2, 31):
        for centre in (("first", "last", "none") if side % 2 else ("none",)):
            for turn in ("clockwise", "counterclockwise"):
                g = random_grille(side, centre, rng)
                for key in (to_bits(g), to_numbers(g), to_digits(g, turn)):
                    back = parse_key(key, centre if centre != "none" else "first", turn)
                    assert (back.holes, back.centre) == (g.holes, g.centre), (side, key)
                start, reverse = rng.randrange(4), rng.random() < 0.5
                text = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                               for _ in range(2 * g.block_length()))
                crypt = encrypt(g, text, turn, start, reverse)
                assert decrypt(g, crypt, turn, start, reverse) == text
                # Every cell is written once a block, but a centre left covered.
                assert crypt.count("?") == 2 * (g.side ** 2 - g.block_length())
                trials += 1
    print("self-check: %d grilles, every notation and a round trip each" % trials)


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("command", nargs="?", choices=("encrypt", "decrypt", "convert"))
    p.add_argument("input", nargs="?")
    p.add_argument("--key")
    p.add_argument("--centre", default="first", choices=("first", "last"))
    p.add_argument("--turn", default="clockwise", choices=("clockwise", "counterclockwise"))
    p.add_argument("--start", type=int, default=0, choices=range(4))
    p.add_argument("--reverse", action="store_true")
    p.add_argument("--to", choices=("bits", "numbers", "digits"))
    p.add_argument("--write-fixture", metavar="PATH")
    p.add_argument("--self-check", action="store_true")
    a = p.parse_intermixed_args(argv)
    if a.write_fixture:
        write_fixture(a.write_fixture)
        return 0
    if a.self_check:
        self_check()
        return 0
    if not a.command or not a.key:
        p.error("a command and --key are needed")
    try:
        g = parse_key(a.key, a.centre, a.turn)
        if a.command == "convert":
            print({"bits": to_bits, "numbers": to_numbers,
                   "digits": lambda x: to_digits(x, a.turn)}[a.to or "bits"](g))
        elif a.command == "encrypt":
            print(encrypt(g, a.input or "", a.turn, a.start, a.reverse))
        else:
            print(decrypt(g, a.input or "", a.turn, a.start, a.reverse))
    except ValueError as e:
        print("grille_reference: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
