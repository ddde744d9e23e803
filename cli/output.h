#pragma once

#include <string>

#include "runs.h"

namespace velmar::cli {

// The key on the first line, the cryptogram on the second, as UTF-8.
std::string plain_output(const Encryption& encryption);
// The decrypted text on one line, as UTF-8.
std::string plain_output(const Decryption& decryption);

// One JSON object on one line: size, key, cryptogram and prepared_text or text.
std::string json_output(const Encryption& encryption);
std::string json_output(const Decryption& decryption);

// The warning's two sentences on one line.
std::string one_line(const Refusal& refusal);

}  // namespace velmar::cli
