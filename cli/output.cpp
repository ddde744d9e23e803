#include "output.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>

#include "utf8.h"

namespace velmar::cli {

// Every text leaves through encode_utf8. Only a decrypted text can hold a
// surrogate without its other half: the grille moves single 16-bit characters,
// so a hand-made cryptogram with a character outside the Basic Multilingual
// Plane can come out with the pair's halves apart. Such a half is printed as
// U+FFFD instead of refusing the whole text: the reader sees every other
// character, and the text keeps one character per cell read.

namespace {

QString json_text(std::u16string_view text) {
    const std::string utf8 = encode_utf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string json_line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + '\n';
}

}  // namespace

std::string plain_output(const Encryption& encryption) {
    return encode_utf8(encryption.key) + '\n' + encode_utf8(encryption.cryptogram) + '\n';
}

std::string plain_output(const Decryption& decryption) {
    return encode_utf8(decryption.text) + '\n';
}

std::string json_output(const Encryption& encryption) {
    return json_line({{QStringLiteral("size"), encryption.size},
                      {QStringLiteral("key"), json_text(encryption.key)},
                      {QStringLiteral("cryptogram"), json_text(encryption.cryptogram)},
                      {QStringLiteral("prepared_text"), json_text(encryption.prepared_text)}});
}

std::string json_output(const Decryption& decryption) {
    return json_line({{QStringLiteral("size"), decryption.size},
                      {QStringLiteral("key"), json_text(decryption.key)},
                      {QStringLiteral("cryptogram"), json_text(decryption.cryptogram)},
                      {QStringLiteral("text"), json_text(decryption.text)}});
}

std::string one_line(const Refusal& refusal) {
    std::u16string warning = refusal.warning;
    std::replace(warning.begin(), warning.end(), u'\r', u' ');
    return encode_utf8(warning);
}

}  // namespace velmar::cli
