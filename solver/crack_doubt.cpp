#include "solver/crack_doubt.h"

#include <cmath>
#include <cstdio>

namespace velmar::solver {

CrackDoubt doubt_of(const CrackReport& report) {
    if (report.confidence >= confident_enough || report.alternatives.size() < 2)
        return CrackDoubt::none;
    // When the grille's readings are sure but the search was cut short, a longer one may find
    // another grille; when the reading is sure and only the text's end is not, the runner-up
    // is no help.
    if (!report.confirmed && report.reading_share * report.end_share >= confident_enough)
        return CrackDoubt::grille;
    if (report.reading_share >= confident_enough) return CrackDoubt::text_end;
    return CrackDoubt::reading;
}

std::string probability_text(double probability) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", std::floor(probability * 100) / 100);
    return text;
}

}  // namespace velmar::solver
