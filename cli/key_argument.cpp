#include "cli/key_argument.h"

#include "cli/command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "engine/commands.h"

namespace velmar::cli {

std::string faults_text(const analysis::KeyDiagnosis& diagnosis) {
    std::string text;
    for (const std::string& fault : analysis::key_faults(diagnosis))
        text += (text.empty() ? "" : "; ") + fault;
    return text;
}

KeyArgument key_argument(const CommandLine& line, analysis::Turn turn) {
    KeyArgument key{line.value(option::key()).toStdU16String(), {}};
    key.diagnosis = analysis::diagnose_key(key.text, forced_notation(line), turn);
    return key;
}

std::string unreadable_key(const analysis::KeyDiagnosis& diagnosis) {
    std::string text;
    for (const std::string& fault : analysis::writing_faults(diagnosis))
        text += (text.empty() ? "" : "; ") + fault;
    return "the key cannot be read: " + text;
}

std::string invalid_grille(const analysis::KeyDiagnosis& diagnosis) {
    return "the key is not a valid grille: " + faults_text(diagnosis);
}

const analysis::Grille& readable_grille(const KeyArgument& key) {
    const analysis::KeyDiagnosis& diagnosis = key.diagnosis;
    if (!diagnosis.size && diagnosis.notation == analysis::Notation::bits)
        throw Refused{one_line(key_length_warning(key.text.size()))};
    if (!diagnosis.well_formed()) throw Refused{unreadable_key(diagnosis)};
    return *diagnosis.grille;
}

const analysis::Grille& valid_grille(const KeyArgument& key) {
    const analysis::Grille& grille = readable_grille(key);
    if (!key.diagnosis.valid()) throw Refused{invalid_grille(key.diagnosis)};
    return grille;
}

void check_whole_blocks(std::size_t length, std::size_t block, std::string_view reader) {
    if (length < block) throw Refused{one_line(short_cryptogram_warning(length, block))};
    if (length % block != 0)
        throw Refused{"Error! \u00ABCryptogram\u00BB has " + std::to_string(length) +
                      " characters. " + std::string(reader) + " whole blocks of " +
                      std::to_string(block) + " characters: " + std::to_string(block) + ", " +
                      std::to_string(2 * block) + ", " + std::to_string(3 * block) + ", ..."};
}

}  // namespace velmar::cli
