#!/usr/bin/perl
# Prints the running text of HTML manual pages, one paragraph a line:
#   perl scripts/html-paragraphs.pl PAGE.html... > TEXT
# Program listings, tables and the navigation bars hold no running text, so they are left
# out. A paragraph is printed only the first time it is seen, so that the headings and notes
# that the pages repeat cannot stand in a held-out part and a training part at once; one of
# two or more words from English's commonest is taken for an untranslated paragraph and
# left out too (the manuals read are French, Italian and Portuguese, where these are no words).
use strict;
use warnings;
use feature qw(unicode_strings);
use HTML::Entities qw(decode_entities);

binmode STDOUT, ':encoding(UTF-8)';
my %seen;
for my $file (@ARGV) {
    open(my $in, '<:encoding(UTF-8)', $file) or die "$file: $!\n";
    local $/;
    my $html = <$in>;
    close $in;
    $html =~ s{^.*?<body[^>]*>}{}s;
    $html =~ s{<(pre|script|style|table)\b.*?</\1>}{\n}gsi;
    $html =~ s{<(ul|div) (?:class="docnav|id="banner")[^>]*>.*?</\1>}{\n}gsi;
    $html =~ s/\s+/ /g;
    $html =~ s{</?(?:div|p|li|dt|dd|h[1-6]|ul|ol|dl|br|tr|td|th|blockquote)\b[^>]*>}{\n}gi;
    $html =~ s{<[^>]*>}{}g;
    for my $paragraph (split /\n/, decode_entities($html)) {
        $paragraph =~ s/\s+/ /g;
        $paragraph =~ s/^ | $//g;
        next if $paragraph eq '' || $seen{$paragraph}++;
        my $english = () = $paragraph =~ /\b(?:the|and|with|this|you|is|of|to|for|that|are|can)\b/gi;
        print $paragraph, "\n" if $english < 2;
    }
}
