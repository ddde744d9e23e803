/*
 * Turns running text into word counts, stores those counts compactly, and scores a text by the
 * best way to cut it into words. WordCounter gathers the counts, encode_word_counts and
 * decode_word_counts carry them to and from bytes, and WordModel lays them out as flat arrays that
 * segment_scores searches. The parts share one contract: words are distinct and in byte order,
 * which both the binary search in narrow() and the front coding rely on. word_model() builds the
 * model for a language on first use and keeps it for the life of the process.
 */
#include "solver/scoring/word_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "solver/portable_math.h"
#include "solver/scoring/data_file.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/score_bounds.h"
#include "solver/scoring/scoring_weights.h"

namespace velmar::solver {

namespace {

constexpr Magic magic{'V', 'G', 'L', 'W'};
constexpr std::uint8_t format_version = 1;

}  // namespace

// The open word lives in the members, so "don" and "'t" given as two pieces, the first with
// text_ends false, still count as "dont". One apostrophe after a letter is held back; a second in
// a row, or one before any letter, ends the word like a space does.
void WordCounter::add_text(std::u32string_view text, bool text_ends) {
    for (char32_t c : text) {
        const Symbol symbol = alphabet_.classify(c);
        if (symbol.kind == Symbol::Kind::letter) {
            apostrophe_ = false;
            // Letters past the limit are not stored, but the flag makes end_word() drop the whole
            // run instead of counting its first 255 letters as a word.
            if (word_.size() < longest_word)
                word_.push_back(static_cast<char>(symbol.letter));
            else
                too_long_ = true;
        } else if ((c == U'\'' || c == U'\u2019') && !word_.empty() && !apostrophe_) {
            apostrophe_ = true;
        } else {
            end_word();
        }
    }
    if (text_ends) end_word();
}

void WordCounter::end_word() {
    if (!word_.empty() && !too_long_) {
        ++tokens_;
        ++seen_[word_];
        if (seen_.size() > most_counted_words) leave_out_rarest();
    }
    word_.clear();
    too_long_ = false;
    apostrophe_ = false;
}

void WordCounter::leave_out_rarest() {
    // The rarest words go, a count at a time, until at most half the room is taken.
    while (seen_.size() > most_counted_words / 2) {
        // The threshold never falls, so a later call goes on from where the last one stopped. If
        // all the words were seen once, the first pass empties the map.
        ++left_out_;
        std::erase_if(seen_, [&](const auto& entry) { return entry.second <= left_out_; });
    }
}

WordCounts WordCounter::counts(std::uint32_t min_count) const {
    WordCounts counts;
    counts.tokens = tokens_;
    // Words first met after the last clearing may have counts no higher than left_out_; they go
    // too, so that the cut is the same for all words. With left_out_ at 2, counts(1) returns words
    // seen 3 times or more.
    const std::uint32_t least = std::max(min_count, left_out_ + 1);
    for (const auto& [word, count] : seen_)
        if (count >= least) counts.words.emplace_back(word, count);
    // The hash map gives its entries in no fixed order, and the model and the encoder need them
    // sorted.
    std::sort(counts.words.begin(), counts.words.end());
    return counts;
}

WordModel::WordModel(int letters, const WordCounts& counts)
    : letters_(letters), tokens_(std::max<std::uint64_t>(counts.tokens, 1)) {
    // Each letter starts with a count of one, so that a letter the corpus lacks still has a finite
    // logarithm.
    std::vector<double> letter_count(static_cast<std::size_t>(letters), 1.0);
    double letter_total = letters;
    offsets_.reserve(counts.words.size() + 1);
    offsets_.push_back(0);
    cumulative_.reserve(counts.words.size() + 1);
    cumulative_.push_back(0);
    for (const auto& [word, count] : counts.words) {
        spelling_ += word;
        offsets_.push_back(static_cast<std::uint32_t>(spelling_.size()));
        cost_.push_back(static_cast<float>(portable::log10(count / static_cast<double>(tokens_))));
        cumulative_.push_back(cumulative_.back() + count);
        for (char c : word) {
            const auto letter = static_cast<std::uint8_t>(c);
            if (letter < letters) {
                letter_count[letter] += count;
                letter_total += count;
            }
        }
    }
    for (double c : letter_count)
        letter_cost_.push_back(static_cast<float>(portable::log10(c / letter_total)));
}

// Binary search for the first key of letter + 1 and the first of letter + 2; key 0 is kept for a
// word that has already ended. For the words {0}, {0,1}, {0,2} at depth 1 the keys are 0, 2 and 3,
// so letter 1 gives the range holding {0,1} alone. The range comes back empty when no word goes on
// with the letter.
std::pair<std::size_t, std::size_t> WordModel::narrow(std::size_t lo, std::size_t hi,
                                                      std::size_t depth,
                                                      std::uint8_t letter) const {
    // Within [lo, hi) a word that ends at `depth` comes first, then the words by their
    // letter at `depth`.
    auto key = [&](std::size_t i) {
        const std::string_view w = word(i);
        return w.size() > depth ? static_cast<int>(static_cast<std::uint8_t>(w[depth])) + 1 : 0;
    };
    auto first_at_least = [&](std::size_t from, int value) {
        std::size_t count = hi - from;
        while (count > 0) {
            const std::size_t step = count / 2;
            if (key(from + step) < value) {
                from += step + 1;
                count -= step + 1;
            } else {
                count = step;
            }
        }
        return from;
    };
    const std::size_t begin = first_at_least(lo, letter + 1);
    return {begin, first_at_least(begin, letter + 2)};
}

double WordModel::segment_score(const std::uint8_t* codes, int length) const {
    std::vector<double> ends;
    segment_scores(codes, length, ends);
    return ends.back();
}

// Dynamic programming over positions: best[j] is the best score of the first j codes. Offers go
// only to later positions, so best[j] is final when the loop reaches j. A length of zero or less
// leaves the single entry 0.
void WordModel::segment_scores(const std::uint8_t* codes, int length,
                               std::vector<double>& best) const {
    constexpr double none = impossible_score;
    const auto n = static_cast<std::size_t>(std::max(length, 0));
    best.assign(n + 1, none);
    best[0] = 0;
    auto offer = [&](std::size_t at, double value) { best[at] = std::max(best[at], value); };
    auto letter_at = [&](std::size_t i) { return static_cast<std::uint8_t>(codes[i] & 0x7f); };
    for (std::size_t j = 0; j < n; ++j) {
        if (best[j] == none) continue;
        if (letter_at(j) >= letters_) {
            offer(j + 1, best[j] + weights::word_break_cost);
            continue;
        }
        // The corpus's words that start here are offered, and at the text's end the start
        // of one.
        std::size_t lo = 0;
        std::size_t hi = size();
        for (std::size_t k = j; k < n && letter_at(k) < letters_; ++k) {
            std::tie(lo, hi) = narrow(lo, hi, k - j, letter_at(k));
            if (lo == hi) break;
            // All words in the range share the k - j + 1 letters read so far, and the one that is
            // exactly those letters sorts first, so checking lo is enough.
            if (word(lo).size() == k - j + 1) offer(k + 1, best[j] + cost_[lo]);
            // The share counts every corpus word with this beginning, whole word included. With
            // 1000 tokens, "the" 60 times, "then" 10 and "they" 30, a final "the" scores
            // log10(100/1000) = -1, against about -1.22 as a whole word.
            if (k + 1 == n) {
                const double share = static_cast<double>(cumulative_[hi] - cumulative_[lo]) /
                                     static_cast<double>(tokens_);
                offer(n, best[j] + portable::log10(share));
            }
        }
        // A word the corpus never had is offered at its cost (see scoring_weights.h).
        double unseen = best[j] + weights::unseen_word_cost;
        // The cost runs on from letter to letter, so each longer word adds one letter's price. A
        // corpus word is offered here as well, and the better offer stands.
        for (std::size_t k = j;
             k < n && k < j + weights::longest_unseen_word && letter_at(k) < letters_; ++k) {
            unseen += letter_cost_[letter_at(k)] + weights::unseen_letter_penalty;
            offer(k + 1, unseen);
        }
    }
}

// Each word is stored as the number of letters it shares with the one before, the number added,
// the added letters and its count. After {2,0,18}, the word {2,0,18,4} is written as 3, 1, 4 and
// its count. A repeated word would add no letters, which decoding refuses.
void encode_word_counts(std::string& out, const WordCounts& counts) {
    put_varint(out, counts.tokens);
    put_varint(out, counts.words.size());
    std::string_view previous;
    for (const auto& [word, count] : counts.words) {
        std::size_t shared = 0;
        while (shared < previous.size() && shared < word.size() && shared < 255 &&
               previous[shared] == word[shared])
            ++shared;
        put_varint(out, shared);
        put_varint(out, word.size() - shared);
        // This overload appends from position `shared` to the end of the word, not its first
        // `shared` letters.
        out.append(word, shared);
        put_varint(out, count);
        previous = word;
    }
}

std::string encode_word_file(Language language, const WordCounts& counts) {
    std::string out;
    put_header(out, magic, format_version, language);
    encode_word_counts(out, counts);
    return out;
}

WordCounts decode_word_counts(ByteReader& in, int letter_count, std::size_t bytes) {
    WordCounts counts;
    counts.tokens = in.varint();
    const std::uint64_t entries = in.varint();
    // An entry takes at least one byte, so a larger number cannot be true; checking first keeps a
    // damaged one from reaching reserve().
    if (entries > bytes) throw std::runtime_error("the word list ends too early");
    counts.words.reserve(static_cast<std::size_t>(entries));
    std::string previous;
    for (std::uint64_t e = 0; e < entries; ++e) {
        const std::uint64_t shared = in.varint();
        const std::uint64_t added = in.varint();
        if (shared > previous.size() || added == 0 || added > longest_word)
            throw std::runtime_error("the word list holds a malformed word");
        std::string word = previous.substr(0, static_cast<std::size_t>(shared));
        for (std::uint64_t i = 0; i < added; ++i) {
            const std::uint8_t letter = in.byte();
            if (letter >= letter_count)
                throw std::runtime_error("the word list holds a letter outside the alphabet");
            word.push_back(static_cast<char>(letter));
        }
        // The order is strict, so duplicates are refused too. Only the first word meets an empty
        // `previous`, since each word adds at least one letter.
        if (!previous.empty() && word <= previous)
            throw std::runtime_error("the word list's words are out of order");
        const std::uint64_t count = in.varint();
        // A count of zero would give the model a logarithm of zero, and one above the token total
        // a probability above one.
        if (count == 0 || count > counts.tokens || count > UINT32_MAX)
            throw std::runtime_error("the word list holds a malformed count");
        counts.words.emplace_back(word, static_cast<std::uint32_t>(count));
        previous = std::move(word);
    }
    return counts;
}

WordCounts decode_word_file(std::span<const std::uint8_t> bytes, Language language) {
    ByteReader in(bytes);
    check_header(in, magic, format_version, language, "word file");
    WordCounts counts = decode_word_counts(in, Alphabet(language).letter_count(), bytes.size());
    // The check stands here because decode_word_counts stops after its last entry and leaves the
    // reader there, whatever follows.
    if (!in.at_end()) throw std::runtime_error("the word file has bytes after its end");
    return counts;
}

std::filesystem::path word_file_path(Language language, const std::filesystem::path& program_dir) {
    // The word file lies beside its language's table, installed or in the source tree.
    return language_table_path(language, program_dir).replace_extension(".vlw");
}

const WordModel& word_model(Language language, const std::filesystem::path& program_dir) {
    static std::mutex mutex;
    static std::map<Language, WordModel> loaded;
    // The lock is held through loading, so a second caller waits and then finds the finished
    // model. If loading throws, nothing is stored and the next call tries again. Once a language
    // is loaded, program_dir no longer matters for it.
    const std::lock_guard lock(mutex);
    auto found = loaded.find(language);
    if (found != loaded.end()) return found->second;
    const WordCounts counts =
        language_file(language).empty()
            ? load_data_file(word_file_path(language, program_dir), "word file",
                             [&](std::span<const std::uint8_t> bytes) {
                                 return decode_word_file(bytes, language);
                             })
            : loaded_word_counts(language);
    // Map entries do not move when others are added, so references handed out earlier stay valid.
    return loaded.emplace(language, WordModel(Alphabet(language).letter_count(), counts))
        .first->second;
}

}  // namespace velmar::solver
