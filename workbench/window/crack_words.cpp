/*
 * Builds the window's phrases about a crack from the values passed in and keeps no state. Short
 * formatters feed the longer sentences: confidence() writes its three numbers through
 * probability(), and doubt() names the runner-up through reading_name(), so a change to a short
 * one shows in each sentence built on it.
 */
#include "workbench/window/crack_words.h"

#include <QCoreApplication>

#include "solver/crack_doubt.h"

namespace velmar::workbench::crack_words {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("CrackWords", text);
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The first words of a reading, about as many as the command line's warning shows.
QString beginning(const std::u16string& text) {
    // simplified() trims the ends and turns each run of white space, line breaks included, into
    // one space. A text of 40 characters stays whole; one of 41 is cut to 40 and gets the
    // ellipsis.
    QString words = QString::fromStdU16String(text).simplified();
    if (words.size() > 40) words = words.left(40) + QStringLiteral("…");
    return words;
}

}  // namespace

QString restarts(std::uint64_t count) {
    // Only 1 takes the singular, so a crack without restarts reads "0 restarts".
    return (count == 1 ? tr("%1 restart") : tr("%1 restarts")).arg(static_cast<qulonglong>(count));
}

QString score(double value) {
    return QString::number(value, 'f', 3);
}

QString seconds(double value) {
    return tr("%1 s").arg(value, 0, 'f', 1);
}

QString probability(double value) {
    return utf8(solver::probability_text(value));
}

QString reading_name(const Convention& convention) {
    return tr("start %1, %2, %3")
        .arg(convention.start)
        .arg(utf8(analysis::turn_name(convention.turn)))
        .arg(convention.reverse ? tr("reversed") : tr("forwards"));
}

QString confidence(const solver::CrackReport& report) {
    // One arg() call with four strings fills the places in a single pass, so a percent sign inside
    // an inserted text is not taken for another place.
    return tr("confidence %1 (reading's share %2, end's share %3, %4)")
        .arg(probability(report.confidence), probability(report.reading_share),
             probability(report.end_share),
             report.confirmed ? tr("confirmed") : tr("not confirmed"));
}

QString doubt(const solver::CrackReport& report, const std::vector<GrilleReading>& readings) {
    switch (solver::doubt_of(report)) {
        case solver::CrackDoubt::none:
            return {};
        case solver::CrackDoubt::grille:
            return tr(
                "The search stopped before its restarts agreed on the grille, and a longer "
                "one may find another.");
        case solver::CrackDoubt::text_end:
            return tr("The reading is in doubt for want of certainty where the text ends: after "
                      "%1 characters, the rest taken for padding.")
                .arg(report.text_length);
        case solver::CrackDoubt::reading:
            // This case needs the readings, so it leaves the switch for the code below it.
            break;
    }
    // The runner-up is the second entry, so the list has to come with the best reading first; with
    // fewer than two there is nobody to name and the result is empty.
    if (readings.size() < 2) return {};
    return tr("The runner-up, %1, begins \"%2\"; take it from the readings to read it.")
        .arg(reading_name(readings[1].convention), beginning(readings[1].text));
}

}  // namespace velmar::workbench::crack_words
