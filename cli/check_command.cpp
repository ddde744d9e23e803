// check: the diagnosis of a key. Exit 0 for a valid grille, 1 for anything else.

#include <QJsonArray>
#include <QJsonObject>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"

namespace velmar::cli {

namespace {

// Each group as four [row, column] pairs from 1, its top-left cell first and
// then clockwise.
QJsonArray groups_json(const std::vector<analysis::Group>& groups, int n) {
    QJsonArray list;
    for (const analysis::Group& group : groups) {
        QJsonArray cells;
        for (const int cell : group.cells)
            cells.append(QJsonArray{cell / (2 * n) + 1, cell % (2 * n) + 1});
        list.append(cells);
    }
    return list;
}

std::string summary(const analysis::KeyDiagnosis& d) {
    const std::string notation(analysis::notation_name(d.notation));
    const std::string read = d.recognised ? "written in " + notation : "read as " + notation;
    if (!d.size) return "not a key of any size (" + read + ")";
    const std::string size =
        "size " + std::to_string(*d.size) + ", " + std::to_string(d.holes()) + " holes, " + read;
    return (d.valid() ? "a valid grille (" : "not a valid grille (") + size + ")";
}

int run(const CommandLine& line) {
    const KeyArgument key = key_argument(line, turn_value(line));
    const analysis::KeyDiagnosis& d = key.diagnosis;
    const std::vector<std::string> faults = analysis::key_faults(d);
    const int code = d.valid() ? 0 : exit_refused;

    if (line.is_set(option::json())) {
        const int n = d.size.value_or(1);
        QJsonArray fault_list;
        for (const std::string& fault : faults)
            fault_list.append(QString::fromStdString(fault));
        const QJsonObject json{
            {QStringLiteral("valid"), d.valid()},
            {QStringLiteral("size"), d.size ? QJsonValue(*d.size) : QJsonValue()},
            {QStringLiteral("holes"), d.holes()},
            {QStringLiteral("notation"),
             QString::fromUtf8(analysis::notation_name(d.notation).data())},
            {QStringLiteral("groups_without_hole"), groups_json(d.groups_without_hole, n)},
            {QStringLiteral("groups_with_several_holes"),
             groups_json(d.groups_with_several_holes, n)},
            {QStringLiteral("faults"), fault_list}};
        const int written = print_output(json_line(json));
        return written != 0 ? written : code;
    }
    std::string text = summary(d) + '\n';
    for (const std::string& fault : faults)
        text += "- " + fault + '\n';
    text += analysis::board_picture(d);
    const int written = print_output(text);
    return written != 0 ? written : code;
}

}  // namespace

Command check_command() {
    return {QStringLiteral("check"),
            QStringLiteral("Says whether the key is a valid grille and names every fault."),
            QStringLiteral(
                "Says whether KEY is a valid turning grille, one hole in every group of four "
                "cells that quarter turns carry into one another, and names every fault: a "
                "wrong length, characters outside the notation, the number of holes, the groups "
                "without a hole (their cells are never read) and the groups with two or more "
                "(their cells are read more than once), with a picture of the board. Exit 0 for "
                "a valid grille, 1 for any other key."),
            {},
            {},
            {required(option::key()), option::notation(), option::turn(), option::json()},
            run};
}

}  // namespace velmar::cli
