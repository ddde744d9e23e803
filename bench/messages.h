#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmar::bench {

// A sentence of a document: its text as written and the letters a cryptogram keeps of it.
struct Sentence {
    std::u16string text;
    std::u16string letters;
    // A letter outside the language's alphabet (a Latin word in Russian text) keeps the
    // sentence out of every message, as no cryptogram of the language could write it.
    bool foreign = false;
};

// Returns the whole sentences of one document. A sentence ends at '.', '?', '!' or '…'
// (a run of them, then any closing quotes or brackets) followed by the end of the line or
// by white space and a capital letter, which opening quotes, brackets or a dash may precede.
// A full stop after a single letter ("E. M. Martin"), after a known abbreviation ("Mr.",
// "Dr.", "St.") or inside a dotted one ("U.S.") ends nothing; nor does one inside a number,
// which no white space follows, or after the number of a list item ("? 2. Warum"), which
// opens the next sentence. Text after the last sentence end is no sentence.
std::vector<Sentence> split_sentences(std::u16string_view line, std::u16string_view alphabet);

// Returns the documents of `heldout` (one a line) joined into one, each closing attribution
// ("-- Russian proverb") left out, as no message would begin with it: held-out fortunes are
// short, too few of them fill a board alone, so a message may run on from one whole fortune
// to the next.
std::u16string joined_fortunes(std::u16string_view heldout);

// A message is a run of whole consecutive sentences of one document.
struct Message {
    int document;
    int first;  // sentence
    int count;
    int letters;
};

// The held-out text cut into documents and sentences, and the messages of a length.
class MessageSource {
public:
    // `heldout` holds one document a line; `alphabet` the capitals of the language.
    MessageSource(std::u16string_view heldout, std::u16string_view alphabet);

    // Returns a message for every sentence start from which whole sentences, taken while the
    // next one still fits in `max_letters`, reach `min_letters`: drawing one of them at random
    // is drawing a sentence start at random and drawing again while the message is too short.
    std::vector<Message> messages(int min_letters, int max_letters) const;

    // The message's sentences as written, joined by spaces, and its letters.
    std::u16string text(const Message& message) const;
    std::u16string letters(const Message& message) const;

private:
    std::vector<std::vector<Sentence>> documents_;
};

}  // namespace velmar::bench
