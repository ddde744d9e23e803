/*
 * Turns a crack's report into one JSON object and returns it as compact UTF-8 bytes. The report's
 * own numbers and texts and the alternatives go in on each call, while the languages and the
 * candidates go in only under their conditions, so a reader has to test for those two names.
 * QJsonObject keeps its keys sorted, so the order of the inserts here does not set the order in
 * the output.
 */
#include "crack_report_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace velmar::workbench {

namespace {

// The length is passed along because a view need not end in a zero character.
QString text_of(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QByteArray crack_report_json(const solver::CrackReport& report, bool language_told) {
    // The restarts go in as a double, which holds whole numbers exactly up to 2^53.
    QJsonObject object{
        {QStringLiteral("key"), text_of(report.key)},
        {QStringLiteral("text"), text_of(report.text)},
        {QStringLiteral("size"), report.size},
        {QStringLiteral("language"), text_of(solver::language_code(report.language))},
        {QStringLiteral("turn"), text_of(analysis::turn_name(report.convention.turn))},
        {QStringLiteral("reverse"), report.convention.reverse},
        {QStringLiteral("score"), report.score},
        {QStringLiteral("seconds"), report.seconds},
        {QStringLiteral("restarts"), static_cast<double>(report.restarts)},
        {QStringLiteral("text_length"), report.text_length},
        {QStringLiteral("blocks"), report.blocks},
        {QStringLiteral("confidence"), report.confidence}};
    // Each alternative carries its start as well, which the object above does not write for the
    // report's own convention.
    QJsonArray alternatives;
    for (const solver::CrackAlternative& a : report.alternatives)
        alternatives.append(
            QJsonObject{{QStringLiteral("start"), a.convention.start},
                        {QStringLiteral("turn"), text_of(analysis::turn_name(a.convention.turn))},
                        {QStringLiteral("reverse"), a.convention.reverse},
                        {QStringLiteral("score"), a.score},
                        {QStringLiteral("text"), text_of(a.text)}});
    object.insert(QStringLiteral("alternatives"), alternatives);
    // When this is false the name is left out altogether, not written as an empty array.
    if (language_told) {
        QJsonArray languages;
        for (const solver::LanguageGuess& guess : report.languages)
            languages.append(QJsonObject{
                {QStringLiteral("language"), text_of(solver::language_code(guess.language))},
                {QStringLiteral("score"), guess.score}});
        object.insert(QStringLiteral("languages"), languages);
    }
    // The board's size decides, not whether there are candidates: a small board without any still
    // gets an empty array, and a larger one gets no such name.
    if (report.size <= solver::largest_exhaustive_size) {
        QJsonArray candidates;
        for (const solver::CrackCandidate& c : report.candidates)
            candidates.append(QJsonObject{{QStringLiteral("key"), text_of(c.key)},
                                          {QStringLiteral("text"), text_of(c.text)},
                                          {QStringLiteral("score"), c.score}});
        object.insert(QStringLiteral("candidates"), candidates);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace velmar::workbench
