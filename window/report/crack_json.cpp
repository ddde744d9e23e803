#include "window/report/crack_json.h"

#include "solver/search.h"
#include "text/utf8.h"

namespace velmar::report {

QString json_text(std::u16string_view text) {
    const std::string utf8 = text::encode_utf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString language_text(solver::Language language) {
    const auto code = solver::language_code(language);
    return QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
}

QString turn_text(analysis::Turn turn) {
    const auto name = analysis::turn_name(turn);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QJsonArray languages_json(const std::vector<solver::LanguageGuess>& ranking) {
    QJsonArray array;
    for (const auto& guess : ranking)
        array.append(QJsonObject{{QStringLiteral("language"), language_text(guess.language)},
                                 {QStringLiteral("score"), guess.score}});
    return array;
}

QJsonArray alternatives_json(const std::vector<solver::CrackAlternative>& alternatives) {
    QJsonArray array;
    for (const auto& a : alternatives)
        array.append(QJsonObject{{QStringLiteral("start"), a.convention.start},
                                 {QStringLiteral("turn"), turn_text(a.convention.turn)},
                                 {QStringLiteral("reverse"), a.convention.reverse},
                                 {QStringLiteral("score"), a.score},
                                 {QStringLiteral("text"), json_text(a.text)}});
    return array;
}

QJsonObject crack_json(const solver::CrackReport& report, bool language_told) {
    QJsonObject object{{QStringLiteral("key"), QString::fromStdString(report.key)},
                       {QStringLiteral("text"), json_text(report.text)},
                       {QStringLiteral("size"), report.size},
                       {QStringLiteral("language"), language_text(report.language)},
                       {QStringLiteral("turn"), turn_text(report.convention.turn)},
                       {QStringLiteral("reverse"), report.convention.reverse},
                       {QStringLiteral("score"), report.score},
                       {QStringLiteral("seconds"), report.seconds},
                       {QStringLiteral("restarts"), static_cast<double>(report.restarts)},
                       {QStringLiteral("text_length"), report.text_length},
                       {QStringLiteral("blocks"), report.blocks},
                       {QStringLiteral("confidence"), report.confidence}};
    object.insert(QStringLiteral("alternatives"), alternatives_json(report.alternatives));
    if (language_told) object.insert(QStringLiteral("languages"), languages_json(report.languages));
    if (report.size <= solver::largest_exhaustive_size) {
        QJsonArray candidates;
        for (const auto& c : report.candidates)
            candidates.append(QJsonObject{{QStringLiteral("key"), QString::fromStdString(c.key)},
                                          {QStringLiteral("text"), json_text(c.text)},
                                          {QStringLiteral("score"), c.score}});
        object.insert(QStringLiteral("candidates"), candidates);
    }
    return object;
}

}  // namespace velmar::report
