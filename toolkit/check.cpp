#include "toolkit/check.h"

#include "toolkit/key_reading.h"

namespace velmar::toolkit {

namespace {

// Each group as four [row, column] pairs from 1, its top-left cell first and then clockwise.
Json groups_json(const std::vector<analysis::Group>& groups, int n) {
    Json list = Json::array();
    for (const analysis::Group& group : groups) {
        Json cells = Json::array();
        for (const int cell : group.cells)
            cells.push(Json::array({cell / (2 * n) + 1, cell % (2 * n) + 1}));
        list.push(std::move(cells));
    }
    return list;
}

}  // namespace

Json check_json(const analysis::KeyDiagnosis& d) {
    const int n = d.size.value_or(1);
    Json faults = Json::array();
    for (const std::string& fault : analysis::key_faults(d))
        faults.push(fault);
    return Json::object({{"valid", d.valid()},
                         {"size", d.size ? Json(*d.size) : Json()},
                         {"holes", d.holes()},
                         {"notation", std::string(analysis::notation_name(d.notation))},
                         {"groups_without_hole", groups_json(d.groups_without_hole, n)},
                         {"groups_with_several_holes", groups_json(d.groups_with_several_holes, n)},
                         {"faults", std::move(faults)}});
}

Json check(const CheckRequest& request) {
    return check_json(read_key(request.key, request.notation, request.turn).diagnosis);
}

}  // namespace velmar::toolkit
