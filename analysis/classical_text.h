#pragma once

#include <string>
#include <string_view>

namespace velmar::analysis {

// Returns `text` as a classical cryptogram writes it: capital letters only, every space,
// digit and punctuation mark left out, the accents of Latin letters folded ('É' as 'E',
// 'Ä' as 'A'), 'ß' as "SS", 'Æ' as "AE", and Cyrillic 'Ё' as 'Е'. Cyrillic and Greek
// letters are kept in capitals; a letter of another script is left out.
std::u16string classical_letters(std::u16string_view text);

}  // namespace velmar::analysis
