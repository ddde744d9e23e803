#!/usr/bin/env bash
# Writes the text for measuring a language model built from a user's own text: about 1 MB
# to build it from, /work/heldout/user-train.txt (1,000,000 to 1,100,000 bytes, cut at a
# line end), and the rest of the same source to test it on, /work/heldout/user-heldout.txt,
# one paragraph a line. The source is the GIMP user manual in Italian, Debian package
# gimp-help-it 2.10.34-2 (the GIMP Documentation Team, GFDL-1.2+ with no invariant
# sections), whose text the language tables never read: the Italian tables are built from
# the fortunes. The package is fetched and unpacked in a scratch folder, not installed
# (it would bring a web browser in). The paragraphs come in the order of the pages' file
# names, so the held-out text is of other pages than the training text.
#   bash bench/user-model-corpus.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/work/heldout}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
perl -MHTML::Entities -e 1 2>/dev/null || {
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        libhtml-parser-perl
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package=gimp-help-it=2.10.34-2
(cd "$work" && { apt-get download -qq "$package" 2>/dev/null ||
    { $sudo apt-get update -qq && apt-get download -qq "$package"; }; })
dpkg-deb -x "$work"/gimp-help-it_*.deb "$work/unpacked"

mkdir -p "$out"
# The pages of the GNU FDL are in English.
mapfile -t pages < <(find "$work/unpacked/usr/share/gimp/2.0/help/it" -maxdepth 1 \
    -name '*.html' ! -name 'gfdl*' | LC_ALL=C sort)
perl scripts/html-paragraphs.pl "${pages[@]}" | perl -e '
    open(my $train, ">", $ARGV[0]) or die; open(my $held, ">", $ARGV[1]) or die;
    my $bytes = 0;
    while (my $paragraph = <STDIN>) {
        my $to_train = $bytes < 1_000_000;
        $bytes += length $paragraph if $to_train;
        print { $to_train ? $train : $held } $paragraph;
    }
    die "the training text came out at $bytes bytes, past 1,100,000\n" if $bytes > 1_100_000;
    ' "$out/user-train.txt" "$out/user-heldout.txt"
wc -lc "$out/user-train.txt" "$out/user-heldout.txt"
