// print: the grille of --key at real size, to be cut out of card, and with
// --cryptogram the board to lay it on, as a PDF or an SVG.

#include <QFileInfo>
#include <QRegularExpression>
#include <string>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"
#include "toolkit/board_options.h"
#include "window/print/grille_sheet.h"
#include "window/print/sheet_layout.h"

namespace velmar::cli {

namespace {

// A file name that ends in .pdf or .svg.
void check_output(const Option& option, const QString& value) {
    if (!print::format_of(value))
        throw UsageError{QStringLiteral("--%1 takes a file ending in .pdf or .svg, not '%2'.")
                             .arg(option.name(), value)};
}

const Option& output_option() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("output"),
            QStringLiteral("The file to write, ending in .pdf (A4 pages) or .svg (the pages one "
                           "below the other). An existing file is replaced only when the whole "
                           "sheet was written, and a name that is not a regular file (a device, a "
                           "FIFO, a directory) is refused."),
            QStringLiteral("FILE")),
        check_output};
    return option;
}

// Millimetres as digits with at most one decimal point: "10", "7.5".
std::optional<double> millimetres(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,2})?$"));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    return text.toDouble();
}

// Millimetres, at least the smallest cell; how large a cell fits depends on the board.
void check_cell(const Option& option, const QString& value) {
    const auto cell = millimetres(value);
    if (!cell || *cell < print::SheetLayout::smallest_cell)
        throw UsageError{QStringLiteral("--%1 takes millimetres, at least %2, such as 10 or 7.5, "
                                        "not '%3'.")
                             .arg(option.name())
                             .arg(print::SheetLayout::smallest_cell)
                             .arg(value)};
}

const Option& cell_option() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("cell"),
            QStringLiteral("The side of a cell in millimetres, at least 3 (default 10, or the "
                           "largest that fits on an A4 page)."),
            QStringLiteral("MM")),
        check_cell};
    return option;
}

const Option& cryptogram_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("cryptogram"),
        QStringLiteral("Adds a page with the cryptogram written into a board of the same size, "
                       "so that the cut grille laid on it reads the message; one page for each "
                       "block of 4N\u00B2 characters."),
        QStringLiteral("TEXT"))};
    return option;
}

// The cell for a board of `cells` x `cells`: --cell when it fits on the page.
double cell_value(const CommandLine& line, int cells) {
    if (!line.is_set(cell_option())) return print::default_cell(cells);
    const QString text = line.value(cell_option());
    const double cell = *millimetres(text);
    if (!print::layout_sheet(cells, cell))
        throw UsageError{QStringLiteral("--cell takes millimetres from 3 to %1 for a board of %2 "
                                        "x %2 cells on A4, not '%3'.")
                             .arg(print::largest_cell(cells))
                             .arg(cells)
                             .arg(text)};
    return cell;
}

std::u16string cryptogram_value(const CommandLine& line, std::size_t block) {
    if (!line.is_set(cryptogram_option())) return {};
    const std::u16string cryptogram = line.value(cryptogram_option()).toStdU16String();
    check_whole_blocks(cryptogram.size(), block, "--cryptogram", "the board page takes");
    return cryptogram;
}

int run(const CommandLine& line) {
    const QString output = line.value(output_option());
    const analysis::Turn turn = turn_value(line);
    const KeyArgument key = key_argument(line, turn);
    toolkit::check_key_side(key.diagnosis, given_number(line, option::key_side()));
    const analysis::Centre centre =
        toolkit::centre_rule(key.diagnosis, centre_value(line, option::centre()));
    // The board's size is known before the key's faults: a --cell too large is told first.
    // Without a size the key is refused next.
    const std::optional<int> size = key.diagnosis.size;
    const double cell = size ? cell_value(line, 2 * *size) : 0;
    // A grille that is not valid cuts a card that cannot work: it is refused, as decrypt
    // refuses a key it cannot read. The card is the key turned to the start position.
    const analysis::Grille grille = valid_grille(key).turned(start_value(line), turn);
    const int cells = grille.side();
    const std::u16string cryptogram =
        cryptogram_value(line, static_cast<std::size_t>(grille.cell_count()));

    print::SheetRequest request;
    request.grille.cells = cells;
    for (int index = 0; index < grille.cell_count(); ++index)
        request.grille.holes.push_back(grille.is_hole(index));
    request.grille.turning = turn == analysis::Turn::clockwise ? print::Turning::clockwise
                                                               : print::Turning::counterclockwise;
    request.grille.centre_read_last = centre == analysis::Centre::last;
    request.cell = cell;
    request.cryptogram = cryptogram;
    request.creator = QStringLiteral("velmar-grille-cli");
    // The summary is printed before the sheet is put in place: when standard output cannot
    // take it, the sheet is not written either, and exit 1 says that nothing was.
    const std::size_t pages = 1 + cryptogram.size() / static_cast<std::size_t>(grille.cell_count());
    const std::string summary = QFileInfo(output).fileName().toStdString() + ": grille of size " +
                                std::to_string(grille.size().value_or(0)) + ", " +
                                std::to_string(pages) + (pages == 1 ? " page, " : " pages, ") +
                                QString::number(cell).toStdString() + " mm cells\n";
    if (auto error = print::write_sheet(output, *print::format_of(output), request,
                                        [&] { return summary_printed(summary, output); }))
        throw Refused{*error};
    return 0;
}

}  // namespace

Command print_command() {
    return {
        QStringLiteral("print"),
        QStringLiteral("Draws the grille at real size to cut out of card, and the "
                       "cryptogram's board to lay it on."),
        QStringLiteral(
            "Draws the grille of --key at real size, to be cut out of card: the holes to cut "
            "are grey with a dashed line, each numbered with its quadrant (1 top left, 2 top "
            "right, 3 bottom right, 4 bottom left), and the frame around the board marks the "
            "top edge and the direction to turn. With --cryptogram, a second page shows the "
            "cryptogram written into a board of the same size at the same place, so that the "
            "cut grille laid on it reads the message. A key that is no valid grille is "
            "refused: its card could not work."),
        {},
        {},
        {required(option::key()), option::notation(), option::key_side(), required(output_option()),
         cell_option(), cryptogram_option(), option::turn(), option::start(), option::centre()},
        run};
}

}  // namespace velmar::cli
