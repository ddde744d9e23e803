#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/candidate_boards.h"
#include "analysis/conventions.h"
#include "analysis/crib_placement.h"
#include "analysis/key_diagnosis.h"
#include "analysis/key_notation.h"
#include "analysis/turning_grille.h"
#include "solver/alphabet.h"
#include "solver/crack.h"
#include "solver/crack_run.h"

namespace velmar::workbench {

using solver::CrackLive;
using solver::CrackRun;
using solver::CrackSample;

using analysis::Convention;
using analysis::Grille;
using analysis::Notation;

// A board of side S that the cryptogram fills in `blocks` blocks of S² characters.
using Fit = analysis::BoardFit;

// The board view lays out no board below this side: a grille of side 2 has one hole, one of
// side 3 two.
inline constexpr int smallest_side = 4;

// The boards from side 4 up, even and odd, that a text of `length` characters fills exactly,
// in the order crack tries them (analysis::candidate_boards).
std::vector<Fit> fits_of(std::size_t length);

// How a crack is asked for from the workbench; the rest (the cryptogram, its board, the
// convention and the locks) is the session's own.
struct CrackSettings {
    std::optional<solver::Language> language;  // none: told from the cryptogram's letters
    bool automatic = false;                    // both directions and both readings
    // As the command line's: the window sets the threads from its own field.
    solver::SearchLimits limits;
};

// One reading of a cracked grille as the session can take it: its key in the frame the
// locks hold in, its convention, and what the report says of it.
struct GrilleReading {
    Grille key = Grille::of_side(smallest_side);
    Convention convention;
    double score = 0;
    // Its share among the readings (the first one's is the report's reading_share), which
    // is not the answer's confidence: that weighs the text's end and the search's end too.
    double share = 0;
    std::u16string text;
};

// The session is everything a workbench user works on: the cryptogram, its board, the
// convention, the grille being mended (which may be faulty), the locked groups, the placed
// cribs, the undo history and the running crack. Every change that fails leaves it as it
// was and says why in one sentence. It holds no Qt and is used from one thread; the crack's
// `finished` callback is the only call made from another.
class Session {
public:
    // `program_dir` is where the language files are looked for when installed.
    explicit Session(std::filesystem::path program_dir = {});
    ~Session();  // stops a running crack and waits for it

    // --- the cryptogram
    // Takes a cryptogram, white space left out. A text with no letters, or a length that no
    // board of side 4..30 fills, is refused. The board becomes fits().front(); the grille,
    // the locks, the cribs, the report and the undo history are cleared. Refused while a
    // crack runs, as are set_side and open_text. A language chosen that has none of its
    // letters goes back to none (told from the letters).
    std::optional<std::string> set_cryptogram(std::u16string_view text);
    const std::u16string& cryptogram() const { return cryptogram_; }
    bool has_cryptogram() const { return !cryptogram_.empty(); }
    const std::vector<Fit>& fits() const { return fits_; }
    // The board's side S and blocks; 0 without a cryptogram.
    int side() const { return side_; }
    int blocks() const;
    // The size N of an even board of side 2N; 0 on an odd board or without a cryptogram.
    int size() const { return side_ % 2 == 0 ? side_ / 2 : 0; }
    // Whether the board has a centre (its side is odd), and the centre's cell, or -1.
    bool has_centre() const { return side_ % 2 == 1; }
    int centre_cell() const { return analysis::centre_index(side_); }
    // The board of one of fits(); the grille, locks, cribs, report and undo history are
    // cleared. A new odd board has its centre cut out, as a grille drawn for it would.
    std::optional<std::string> set_side(int side);
    // The even board of size n (side 2n).
    std::optional<std::string> set_size(int n) { return set_side(2 * n); }

    // --- the convention (undoable)
    const Convention& convention() const { return convention_; }
    void set_convention(const Convention& convention);
    // The language the reading's end (text_length) is judged in; none: told from the letters.
    std::optional<solver::Language> language() const { return language_; }
    std::optional<std::string> set_language(std::optional<solver::Language> language);

    // --- the grille
    // The key's holes as given (the first position before the start's turns); any set of
    // holes, so that a faulty key can be shown.
    const Grille& grille() const { return grille_; }
    // The diagnosis of the grille as a bits key, with the convention's turn.
    analysis::KeyDiagnosis diagnosis() const;
    // The faults the diagnosis lists: while the board holds what the key entered last gave,
    // that key's (how it is written as well as its grille, as enter_key gave them), else the
    // grille's own.
    std::vector<std::string> faults() const;
    // Whether faults() are those of the key entered last: the board still holds what it gave.
    bool holds_entered_key() const {
        return entered_key_ && entered_key_->generation == generation_;
    }
    // The key entered last as it was typed, while the board holds what it gave, and the
    // notation it was read in.
    std::optional<std::u16string> entered_key_text() const {
        if (!holds_entered_key()) return std::nullopt;
        return entered_key_->text;
    }
    Notation entered_key_notation() const {
        return entered_key_ ? entered_key_->notation : Notation::bits;
    }
    // A key typed or pasted in any notation (or the one named): when it gives a grille of the
    // board's size, even a faulty one, that grille is taken (undoable). The faults are
    // analysis::key_faults'; `applied` false (and nothing changed) when the key's size is not
    // the board's or it cannot be read, with analysis::refusal_for_board's reason.
    struct KeyEntry {
        analysis::KeyDiagnosis diagnosis;
        std::vector<std::string> faults;
        bool applied = false;
        std::string message;  // why it was not taken, when it was not
        // The locked groups whose hole the key moved or closed: their locks are released.
        std::vector<int> released_locks;
    };
    KeyEntry enter_key(std::u16string_view key, std::optional<Notation> notation = std::nullopt);
    // The cell becomes the only hole of its group (undoable); refused when the group is
    // locked to another hole. The centre of an odd board, which is in no group, is cut out.
    std::optional<std::string> make_hole(int cell);
    // The cell is covered (undoable); refused when it is a locked group's hole. The centre of
    // an odd board is covered: its cell is never read then, and takes a null.
    std::optional<std::string> close_hole(int cell);
    // Every hole of a group that is not locked is closed (undoable); the centre stays as it is.
    void clear_holes();

    // --- what the board shows
    // The group (board_groups order) a cell belongs to (-1 for a cell off the board and for
    // the centre of an odd board), and its four cells.
    int group_of(int cell) const;
    const analysis::Group& group(int index) const;
    int group_count() const { return static_cast<int>(groups_.size()); }
    // The cells open in reading position p (0..3): the key turned start + p quarter turns
    // in the convention's direction.
    std::vector<int> open_cells(int position) const;

    // --- the reading
    // Every block read through the grille under the convention, padding included, as
    // analysis::decrypt reads it (a faulty grille reads some cells twice or not at all).
    std::u16string text() const;
    // For a grille some of whose groups have no hole (and none several): the reading with
    // `unread` at the place of each letter they leave unread, the cribs placed standing where
    // they were placed, an odd board's centre read as the grille has it
    // (analysis::reading_with_gaps). None for any other grille.
    std::optional<std::u16string> text_with_gaps(char16_t unread) const;
    // Where the language model puts the end of the message, the padding after it; none
    // while the grille is not valid.
    std::optional<int> text_length() const;
    // The position 0..3 a text index is read in, counted after any reversal: each block's
    // text reads the holes of the first position, then of the second, third and fourth, a
    // cut-out centre among those of the position the convention's centre rule names. -1 for
    // an index outside the text.
    int quarter_of(int text_index) const;

    // --- the undo history: key entries, holes, locks, cribs, conventions, readings taken
    bool can_undo() const;
    bool can_redo() const;
    void undo();
    void redo();

    // --- locks: a locked group keeps its hole, by hand and in the solver
    bool is_locked(int group) const;
    // The group must have exactly one hole, which it keeps (undoable).
    std::optional<std::string> lock(int group);
    void unlock(int group);
    std::vector<int> locked_groups() const;

    // --- cribs: a word known to stand at a place of the text
    struct Crib {
        std::u16string word;
        int position = 0;
        friend bool operator==(const Crib&, const Crib&) = default;
    };
    // Places the crib and locks (and opens) every hole it implies, given the locks there are
    // (undoable, as one step). Its letters are read as the cryptogram writes them: in its
    // case, and folded as a classical cryptogram folds them when it holds them in no case
    // ('é' as 'E'). Refused with a clear message when it fits nowhere, lies outside the text,
    // is read so many ways that nothing can be told, or locks no group that is not locked
    // already (nothing changes then). Returns the number of groups it locked.
    std::variant<int, std::string> place_crib(std::u16string_view word, int position);
    const std::vector<Crib>& cribs() const { return cribs_; }
    // The placed cribs (their indices) that no grille with the board's holes reads any more:
    // every group with one hole keeps it, the others may have any.
    std::vector<std::size_t> unread_cribs() const;
    // The placed cribs that read through the group's one hole: moving it breaks them.
    std::vector<std::size_t> cribs_needing(int group) const;
    void remove_crib(std::size_t index);  // its locks stay (undoable)

    // --- breaking
    // Starts the solver on a worker thread with every locked group kept; `finished` is called
    // on that thread when it ends. Refused while one runs or without a cryptogram. The locks
    // hold the key as given; a locked search is not turned to other starts, so with
    // `automatic` the other turn is read from start 4 - s of the key as given, which is the
    // session's start s only for 0 and 2. On an odd board the search looks for the centre read
    // by the convention's rule and for it not cut out; the reading found brings its own.
    std::optional<std::string> start_crack(const CrackSettings& settings,
                                           std::function<void()> finished);
    void stop_crack();
    bool cracking() const;
    // The live state; `seconds` is the caller's clock since the start. Its grille and
    // convention are turned to the session's frame, as the readings are: the grille keeps the
    // locked holes and reads the live text under the convention.
    CrackLive poll_crack(double seconds);
    std::vector<CrackSample> crack_history() const;
    // After `finished`, on the owner's thread: takes the report and makes its best reading
    // the grille (undoable), unless it is held (see crack_hold). False when the crack stopped
    // before any grille was scored.
    bool finish_crack();
    // Why the last crack's best reading was not put on the board: it would replace a grille
    // of the board's own (holes outside the locked groups) that reads better, scored as the
    // report's readings are, or its confidence is below solver::confident_enough. Its readings
    // are listed all the same, to take by hand. None when finish_crack took it, or on a new
    // board.
    struct CrackHold {
        std::optional<double> board_score;  // the board's grille's, when it reads better
        bool unsure = false;
    };
    const std::optional<CrackHold>& crack_hold() const { return crack_hold_; }
    // The report of the last crack that finished, and its readings as the session takes them.
    const std::optional<solver::CrackReport>& report() const { return report_; }
    const std::vector<GrilleReading>& readings() const { return readings_; }
    void take_reading(std::size_t index);  // undoable

    // --- out
    // The key in a notation under the convention's turn and centre rule; none when the
    // notation cannot write this grille (digits need a valid grille, numbers one hole a group).
    std::optional<std::u16string> key_text(Notation notation) const;
    // The work as text (cryptogram, side, convention, language, key, locks, cribs), and back.
    // Reading a text that is not such a file, or whose parts do not fit together (a crib no
    // grille of its board reads among them), is refused and changes nothing, with a sentence
    // that names the line; a file read clears the undo history and the report, and counts as
    // saved. Its texts are read in NFC, and a byte-order mark at its start is left out. The
    // format is described in session_file.cpp.
    std::string save_text() const;
    std::optional<std::string> open_text(std::string_view text);
    // Whether anything changed since the session was saved or opened (or began).
    bool modified() const;
    void mark_saved();

private:
    struct State;  // what undo and redo restore
    State state() const;
    void restore(const State& state);
    void remember();  // before each undoable change
    // A new board of side S (0: none): its groups, an empty grille (an odd board's centre cut
    // out), no locks or cribs, no history or report.
    void set_board(int side);
    // Opens `member` of group `g` as the group's only hole.
    void open_only(int g, int member);
    std::string group_name(int g) const;
    std::optional<std::string> read_work(std::string_view file);
    // Whether some grille that keeps the `known` holes (as CribImplication's `fixed`) reads
    // the crib, for this cryptogram, board and convention; one the bounded search cannot
    // decide on is taken to fit.
    bool crib_fits(const Crib& crib, const std::vector<int>& known) const;
    // Per group, the member that is its one hole, or -1 (none, or more than one).
    std::vector<int> known_holes() const;
    // Whether the grille has a hole outside the locked groups, which a crack would replace.
    bool has_own_holes() const;
    // The session's key frame (the key as given, read from `frame.start`) and the search's
    // (the key turned to start 0) of a grille read under `frame`.
    static Grille to_search_frame(const Grille& key, const Convention& frame);
    static Grille to_key_frame(const Grille& key, const Convention& frame);
    static Convention to_key_frame(Convention reading, const Convention& frame);

    std::filesystem::path program_dir_;
    std::u16string cryptogram_;
    std::vector<Fit> fits_;
    int side_ = 0;
    Convention convention_;
    std::optional<solver::Language> language_;
    Grille grille_ = Grille::of_side(smallest_side);
    std::vector<analysis::Group> groups_;
    std::vector<int> group_of_cell_;  // per cell: its group
    std::vector<int> locks_;          // per group: the locked hole's member, or -1
    std::vector<Crib> cribs_;
    std::vector<State> undo_;
    std::vector<State> redo_;
    // The faults of the key entered last and the state (generation) its grille made.
    struct EnteredKey {
        std::size_t generation = 0;
        std::vector<std::string> faults;
        std::u16string text;
        Notation notation = Notation::bits;
    };
    std::optional<EnteredKey> entered_key_;
    std::optional<solver::CrackReport> report_;
    std::vector<GrilleReading> readings_;
    std::unique_ptr<CrackRun> crack_;
    // The convention the running crack's locks were turned from.
    Convention crack_frame_;
    std::vector<CrackSample> crack_history_;  // of the last crack, once finished
    std::optional<CrackHold> crack_hold_;
    // Every state gets a generation of its own; undo and redo bring theirs back.
    std::size_t saved_generation_ = 0;
    std::size_t generation_ = 0;
    std::size_t last_generation_ = 0;
    // The prepared job that judges the reading's end, for the board and language now, and
    // what it was prepared for.
    struct JudgeKey {
        std::u16string cryptogram;
        int side = 0;
        analysis::Centre centre = analysis::Centre::first;  // the rule an odd board reads by
        std::optional<solver::Language> language;
        friend bool operator==(const JudgeKey&, const JudgeKey&) = default;
    };
    mutable std::optional<JudgeKey> judged_;
    mutable std::unique_ptr<solver::CrackJob> judge_;
};

}  // namespace velmar::workbench
