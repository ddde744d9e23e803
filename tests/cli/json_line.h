/*
 * Checks that a program's output is a single JSON line and hands the parsed object back to the
 * test, with a failure message that tells whether the line, the parse or the keys were wrong.
 */
#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <string>

namespace velmar::cli_test {

// The program's JSON output: one object on one line, with exactly the given keys.
inline ::testing::AssertionResult parse_json_line(const std::string& out, const QStringList& keys,
                                                  QJsonObject& object) {
    // The first line feed must be the last byte, so a second line or a missing end fails.
    if (out.empty() || out.back() != '\n' || out.find('\n') != out.size() - 1)
        return ::testing::AssertionFailure() << "not one line: " << out;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ::testing::AssertionFailure()
               << "not a JSON object (" << error.errorString().toStdString() << "): " << out;
    // Filled before the keys are compared, so it is set even when they differ.
    object = document.object();
    QStringList found = object.keys();
    QStringList wanted = keys;
    // Both sides are sorted, so the order of the keys is not judged.
    found.sort();
    wanted.sort();
    if (found != wanted)
        return ::testing::AssertionFailure() << "keys " << found.join(u',').toStdString()
                                             << " instead of " << wanted.join(u',').toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace velmar::cli_test
