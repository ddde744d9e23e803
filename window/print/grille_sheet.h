#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "window/print/saved_file.h"

namespace velmar::print {

enum class Turning { clockwise, counterclockwise };

// A grille as it is cut out of card: the holes of its first position, row by
// row on a square board, and the way it turns between positions.
struct PrintedGrille {
    int cells = 0;  // along a side
    std::vector<bool> holes;
    Turning turning = Turning::clockwise;
    // A board of odd side whose centre is cut out reads it once: in the first position, or
    // with this in the last (--centre last).
    bool centre_read_last = false;
};

struct SheetRequest {
    PrintedGrille grille;
    double cell = 10.0;  // millimetres
    // Empty, or one or more whole boards of text, each drawn on a page of its
    // own in the board's row order.
    std::u16string cryptogram;
    // The program that made the sheet, which a PDF names as its Creator.
    QString creator;
};

enum class SheetFormat { pdf, svg };

// The format named by a file name's ending, .pdf or .svg in any case.
std::optional<SheetFormat> format_of(const QString& path);

// Writes the grille page and, with a cryptogram, one board page per block: as
// the pages of a PDF, or one above the other in an SVG. The file is written as save_file
// writes (saved_file.h): a name that is not a regular file is refused, and the file is
// replaced only when the whole sheet was written and `before_commit` did not refuse. Gives
// the reason when it fails. Needs a QGuiApplication for the fonts.
std::optional<std::string> write_sheet(const QString& path, SheetFormat format,
                                       const SheetRequest& request,
                                       const BeforeCommit& before_commit = {});

}  // namespace velmar::print
