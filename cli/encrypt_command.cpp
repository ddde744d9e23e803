// encrypt: a text through a new random grille, or through the grille of --key,
// in any convention and as many blocks as the text needs.

#include "analysis/filler.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"
#include "toolkit/encrypt.h"

namespace velmar::cli {

namespace {

// Encrypts a text with a new grille or the one of --key, and prints the key and the cryptogram.
// Control starts in run: request_value turns the options into a request that still lacks its text,
// the toolkit checks that request, and only then is the text fetched and encrypted. The accessors
// for this command's own options each return one static object, shared by the command's option
// list and the code that reads the values.
const Option& letters_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("letters"),
        QStringLiteral("Writes the text as a classical cryptogram does: capital letters only, "
                       "accents folded ('\u00C9' as E, '\u00DF' as SS), spaces, digits and "
                       "punctuation left out."))};
    return option;
}

// The accepted words come from filler_name, and filler_value turns them back with
// filler_from_name, so a new filler must be known to both functions and added to the choices here.
const Option& padding_option() {
    static const Option option = [] {
        const auto name = [](analysis::Filler filler) {
            // Given a bare pointer, fromUtf8 reads up to a NUL, so filler names must be
            // NUL-terminated.
            return QString::fromUtf8(analysis::filler_name(filler).data());
        };
        const QStringList choices{name(analysis::Filler::nulls), name(analysis::Filler::x),
                                  name(analysis::Filler::window)};
        return Option{
            QCommandLineOption(
                QStringLiteral("padding"),
                QStringLiteral(
                    "What fills the last block: nulls (random capitals of the text's alphabet, "
                    "Latin A-Z, Cyrillic \u0410-\u042F or Greek \u0391-\u03A9, by most of its "
                    "letters), x (X repeated, Cyrillic \u0425 or Greek \u03A7) or window "
                    "(default: the window's letters and digits)."),
                QStringLiteral("FILLER"), name(analysis::Filler::window)),
            choice_check(choices)};
    }();
    return option;
}

const Option& no_centre_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("no-centre"),
        QStringLiteral("On a board of odd side, draws the grille with its centre covered: the "
                       "centre takes a null in every block. Without it the centre is cut out. "
                       "Not with --key, whose centre says it."))};
    return option;
}

// Without --padding, the option's default, the name of Filler::window, goes through the same
// conversion as a typed word.
analysis::Filler filler_value(const CommandLine& line) {
    return checked(analysis::filler_from_name(line.value(padding_option()).toStdString()),
                   padding_option());
}

toolkit::EncryptRequest request_value(const CommandLine& line) {
    toolkit::EncryptRequest request;
    // The key stays unset without --key, and the size rule below depends on that difference: a
    // typed but empty key still counts as given.
    if (line.is_set(option::key())) request.key = line.value(option::key()).toStdU16String();
    request.notation = forced_notation(line);
    request.convention = convention_value(line);
    // With a key, --size and --side only check it; without one, the grille is of their side,
    // or of --size's default.
    request.side = given_number(line, option::side());
    // Needs key and side already filled in. With no option the default size is taken; with --side
    // 6 alone or --key alone the size stays unset, so a default nobody typed cannot contradict
    // them. A typed --size is always passed on, even beside --side or --key.
    if (line.is_set(option::size()) || (!request.key && !request.side))
        request.size = number_value(line, option::size());
    // The flag is negative and the field positive: leaving --no-centre out gives true.
    request.centre_cut = !line.is_set(no_centre_option());
    request.centre = centre_value(line, option::centre());
    request.letters = line.is_set(letters_option());
    request.padding = filler_value(line);
    request.seed = seed_value(line, option::seed());
    return request;
}

// The request is not const because its text is added after the check; the check therefore has to
// work without it.
int run(const CommandLine& line) {
    toolkit::EncryptRequest request = request_value(line);
    // The command line is judged whole before standard input is read: a --size or --side the
    // key does not have is told before the key's faults.
    toolkit::check_encrypt_options(request);
    request.text = text_or_standard_input(line.text());

    const toolkit::Encryption encrypted = toolkit::encryption(request);
    if (line.is_set(option::json())) return print_output(json_line(encryption_json(encrypted)));
    // The key takes the first line even when it came from --key, so the output has the same
    // two-line form in both cases.
    return print_output(utf8_text(encrypted.key) + '\n' + utf8_text(encrypted.cryptogram) + '\n');
}

}  // namespace

// No option is required here: without --key a grille is drawn, and request_value falls back to the
// default size when no side is given either.
Command encrypt_command() {
    return {QStringLiteral("encrypt"),
            QStringLiteral("Prints the key on the first line and the cryptogram on the second."),
            QStringLiteral(
                "Encrypts TEXT, or standard input without one line break at its end, with a new "
                "turning grille, or with the grille of --key. Prints the key on the first line "
                "and the cryptogram on the second. Every space becomes '_', or with --letters "
                "only the letters are kept, in capitals; the text is filled up with the padding "
                "of --padding to a whole number of blocks of S\u00B2 characters (S\u00B2 - 1 on "
                "an odd side whose centre is not cut out), each written through the same "
                "grille."),
            QStringLiteral("TEXT"),
            QStringLiteral("The source text (UTF-8)."),
            {option::size(), option::side(), option::key(), option::notation(), option::turn(),
             option::start(), option::reverse(), option::centre(), no_centre_option(),
             letters_option(), padding_option(), option::seed(), option::json()},
            run};
}

}  // namespace velmar::cli
