// print: the grille of --key at real size, to be cut out of card, and with
// --cryptogram the board to lay it on, as a PDF or an SVG.

#include <QFileInfo>
#include <QRegularExpression>
#include <string>

#include "command.h"
#include "grille_sheet.h"
#include "key_argument.h"
#include "options.h"
#include "output.h"
#include "sheet_layout.h"

namespace velmar::cli {

namespace {

const QCommandLineOption& output_option() {
    static const QCommandLineOption option(
        QStringLiteral("output"),
        QStringLiteral("The file to write, ending in .pdf (A4 pages) or .svg (the pages one "
                       "below the other). An existing file is replaced only when the whole "
                       "sheet was written."),
        QStringLiteral("FILE"));
    return option;
}

const QCommandLineOption& cell_option() {
    static const QCommandLineOption option(
        QStringLiteral("cell"),
        QStringLiteral("The side of a cell in millimetres, at least 3 (default 10, or the "
                       "largest that fits on an A4 page)."),
        QStringLiteral("MM"));
    return option;
}

const QCommandLineOption& cryptogram_option() {
    static const QCommandLineOption option(
        QStringLiteral("cryptogram"),
        QStringLiteral("Adds a page with the cryptogram written into a board of the same size, "
                       "so that the cut grille laid on it reads the message; one page for each "
                       "block of 4N\u00B2 characters."),
        QStringLiteral("TEXT"));
    return option;
}

// Millimetres as digits with at most one decimal point: "10", "7.5".
std::optional<double> millimetres(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,2})?$"));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    return text.toDouble();
}

double cell_value(const CommandLine& line, int cells) {
    if (!line.is_set(cell_option())) return print::default_cell(cells);
    const QString text = line.value(cell_option());
    const auto cell = millimetres(text);
    const double largest = print::largest_cell(cells);
    if (!cell || !print::layout_sheet(cells, *cell))
        throw UsageError{QStringLiteral("--cell takes millimetres from 3 to %1 for a board of %2 "
                                        "x %2 cells on A4, not '%3'.")
                             .arg(largest)
                             .arg(cells)
                             .arg(text)};
    return *cell;
}

std::u16string cryptogram_value(const CommandLine& line, std::size_t block) {
    if (!line.is_set(cryptogram_option())) return {};
    const std::u16string cryptogram = line.value(cryptogram_option()).toStdU16String();
    check_whole_blocks(cryptogram.size(), block, "The board page takes");
    return cryptogram;
}

int run(const Command& command, const QStringList& arguments) {
    const CommandLine line(
        command,
        QStringLiteral("Draws the grille of --key at real size, to be cut out of card: the holes "
                       "to cut are grey with a dashed line, each numbered with its quadrant (1 "
                       "top left, 2 top right, 3 bottom right, 4 bottom left), and the frame "
                       "around the board marks the top edge and the direction to turn. With "
                       "--cryptogram, a second page shows the cryptogram written into a board "
                       "of the same size at the same place, so that the cut grille laid on it "
                       "reads the message."),
        {}, {}, arguments);
    if (!line.is_set(output_option()))
        throw UsageError{QStringLiteral("Missing --output FILE.pdf or FILE.svg.")};
    const QString output = line.value(output_option());
    const auto format = print::format_of(output);
    if (!format)
        throw UsageError{
            QStringLiteral("--output takes a file ending in .pdf or .svg, not '%1'.").arg(output)};

    const analysis::Turn turn = turn_value(line);
    const KeyArgument key = key_argument(line, turn);
    // The card in its first position: the key turned to the start.
    const analysis::Grille grille = readable_grille(key).turned(start_value(line), turn);
    const int cells = grille.side();
    const double cell = cell_value(line, cells);
    const std::u16string cryptogram =
        cryptogram_value(line, static_cast<std::size_t>(grille.cell_count()));
    if (!key.diagnosis.valid()) print_error("warning: " + invalid_grille(key.diagnosis));

    print::SheetRequest request;
    request.grille.cells = cells;
    for (int index = 0; index < grille.cell_count(); ++index)
        request.grille.holes.push_back(grille.is_hole(index));
    request.grille.turning = turn == analysis::Turn::clockwise ? print::Turning::clockwise
                                                               : print::Turning::counterclockwise;
    request.cell = cell;
    request.cryptogram = cryptogram;
    if (auto error = print::write_sheet(output, *format, request)) throw Refused{*error};

    const std::size_t pages = 1 + cryptogram.size() / static_cast<std::size_t>(grille.cell_count());
    return print_output(QFileInfo(output).fileName().toStdString() + ": grille of size " +
                        std::to_string(grille.size()) + ", " + std::to_string(pages) +
                        (pages == 1 ? " page, " : " pages, ") +
                        QString::number(cell).toStdString() + " mm cells\n");
}

}  // namespace

Command print_command() {
    return {QStringLiteral("print"),
            QStringLiteral("print --key KEY --output FILE.pdf|FILE.svg [--cell MM] "
                           "[--cryptogram TEXT] [--turn DIRECTION] [--start K]"),
            QStringLiteral("Draws the grille at real size to cut out of card, and the "
                           "cryptogram's board to lay it on."),
            {option::key(), option::notation(), option::turn(), option::start(), output_option(),
             cell_option(), cryptogram_option()},
            run};
}

}  // namespace velmar::cli
