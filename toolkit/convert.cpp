/*
 * Rewrites a key in another notation after turning its grille. conversion reads the key, checks
 * its side, settles the centre rule, and writes the turned grille twice, once in the notation
 * asked and once in bits; conversion_json lays the result out.
 */
#include "toolkit/convert.h"

#include "analysis/candidate_boards.h"
#include "toolkit/board_options.h"
#include "toolkit/key_reading.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

Conversion conversion(const ConvertRequest& request) {
    const KeyArgument key = read_key(request.key, request.notation, request.turn);
    check_key_side(key.diagnosis, request.side);
    // Must come before the grille is dereferenced below.
    if (!key.diagnosis.well_formed()) throw Refused{unreadable_key(key.diagnosis)};
    const analysis::Centre centre = centre_rule(key.diagnosis, request.centre);

    const analysis::Grille grille = key.diagnosis.grille->turned(request.start, request.turn);
    const auto written = analysis::write_key(grille, request.to, request.turn, centre);
    // No value means the notation cannot express this grille. For numbers the message gives the
    // holes needed: side 5 has 24 / 4 = 6 groups, so 6 holes, or 7 with the centre cut out.
    if (!written) {
        if (request.to == analysis::Notation::digits)
            throw Refused{"a key in digits needs a valid grille: " + faults_text(key.diagnosis)};
        const int groups = grille.group_count();
        const bool odd = grille.has_centre();
        throw Refused{
            "a key in numbers needs " + std::to_string(groups) + " holes" +
            (odd ? ", or " + std::to_string(groups + 1) + " with the centre cut out," : "") +
            " for " + analysis::board_name(grille.side()) + "; the key has " +
            std::to_string(grille.hole_count())};
    }
    // An odd side has no size N, so 0 is stored, which conversion_json writes as null.
    return {grille.size().value_or(0), grille.side(), centre_json(grille, centre), *written,
            *analysis::write_key(grille, analysis::Notation::bits)};
}

Json conversion_json(const Conversion& conversion) {
    return Json::object({{"key", conversion.key},
                         {"bits", conversion.bits},
                         {"size", conversion.size == 0 ? Json() : Json(conversion.size)},
                         {"side", conversion.side},
                         {"centre", conversion.centre}});
}

Json convert(const ConvertRequest& request) {
    return conversion_json(conversion(request));
}

}  // namespace velmar::toolkit
