#include "toolkit/convert.h"

#include "toolkit/key_reading.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

Conversion conversion(const ConvertRequest& request) {
    const KeyArgument key = read_key(request.key, request.notation, request.turn);
    if (!key.diagnosis.well_formed()) throw Refused{unreadable_key(key.diagnosis)};

    const analysis::Grille grille = key.diagnosis.grille->turned(request.start, request.turn);
    const auto written = analysis::write_key(grille, request.to, request.turn);
    if (!written) {
        if (request.to == analysis::Notation::digits)
            throw Refused{"a key in digits needs a valid grille: " + faults_text(key.diagnosis)};
        throw Refused{"a key in numbers needs " + std::to_string(grille.group_count()) +
                      " holes for size " + std::to_string(grille.size().value_or(0)) +
                      "; the key has " + std::to_string(grille.hole_count())};
    }
    return {grille.size().value_or(0), *written,
            *analysis::write_key(grille, analysis::Notation::bits)};
}

Json conversion_json(const Conversion& conversion) {
    return Json::object(
        {{"key", conversion.key}, {"bits", conversion.bits}, {"size", conversion.size}});
}

Json convert(const ConvertRequest& request) {
    return conversion_json(conversion(request));
}

}  // namespace velmar::toolkit
