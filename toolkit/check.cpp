/*
 * Diagnoses a key against the board, centre rule and plaintext asked for, and writes the diagnosis
 * as JSON. checked_key reads the key, refuses options that contradict it and adds the plaintext's
 * fault to the diagnosis; check_json then reports what it finds there.
 */
#include "toolkit/check.h"

#include "toolkit/board_options.h"
#include "toolkit/key_reading.h"

namespace velmar::toolkit {

namespace {

// Each group as four [row, column] pairs from 1, its top-left cell first and then clockwise.
Json groups_json(const std::vector<analysis::Group>& groups, int side) {
    Json list = Json::array();
    for (const analysis::Group& group : groups) {
        Json cells = Json::array();
        // Cells are numbered row by row from 0: on side 4, cell 7 is row 7 / 4 + 1 = 2 and column
        // 7 % 4 + 1 = 4.
        for (const int cell : group.cells)
            cells.push(Json::array({cell / side + 1, cell % side + 1}));
        list.push(std::move(cells));
    }
    return list;
}

}  // namespace

CheckedKey checked_key(const CheckRequest& request) {
    KeyArgument key = read_key(request.key, request.notation, request.turn);
    check_key_side(key.diagnosis, request.side);
    CheckedKey checked{std::move(key.diagnosis), analysis::Centre::first};
    analysis::KeyDiagnosis& d = checked.diagnosis;
    // The centre and plaintext checks need a grille. Without one the rule stays at first, and
    // check_json writes the centre as null.
    if (!d.grille) return checked;
    checked.centre = centre_rule(d, request.centre);
    if (request.plaintext)
        d.text_fault = analysis::centre_fault_of_text(*d.grille, request.plaintext->size());
    return checked;
}

Json check_json(const analysis::KeyDiagnosis& d, analysis::Centre centre) {
    // Side 2 stands in for a key with no side, so that groups_json has a nonzero divisor; the
    // "side" member still comes out null.
    const int side = d.side.value_or(2);
    Json faults = Json::array();
    for (const std::string& fault : analysis::key_faults(d))
        faults.push(fault);
    return Json::object(
        {{"valid", d.valid()},
         {"size", d.size ? Json(*d.size) : Json()},
         {"side", d.side ? Json(*d.side) : Json()},
         {"centre", d.grille ? centre_json(*d.grille, centre) : Json()},
         {"holes", d.holes()},
         {"notation", std::string(analysis::notation_name(d.notation))},
         {"groups_without_hole", groups_json(d.groups_without_hole, side)},
         {"groups_with_several_holes", groups_json(d.groups_with_several_holes, side)},
         {"faults", std::move(faults)}});
}

Json check(const CheckRequest& request) {
    const CheckedKey checked = checked_key(request);
    return check_json(checked.diagnosis, checked.centre);
}

}  // namespace velmar::toolkit
