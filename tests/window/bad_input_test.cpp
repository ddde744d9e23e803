// Bad and odd inputs through the real window, pasted as a user pastes them:
// keys of impossible lengths, keys that are no grille, line breaks, long
// cryptograms, emoji and huge pastes. Each row gives its warning, or the texts a
// run that accepts the input writes; a refusal leaves every field, slider and
// the board as they were.
#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <optional>

#include "tests/window/window_fixture.h"
#include "window/control_names.h"

using velmar::Field;

namespace {

// A text of zeros and ones of the given length, not a grille.
QString bits(int length) {
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(i % 3 == 0 ? '1' : '0');
    return text;
}

QString key_length_warning(int length) {
    return QStringLiteral(
               "Error! «Key for cryptogram» has %1 characters.\rA key has 4·N² characters: 4, "
               "16, 36, ... or 900")
        .arg(length);
}

const QString emoji_warning = QStringLiteral(
    "Error! «Source text» contains emoji or other characters that need two cells.\rPlease "
    "remove them");

// At size 2 the cells are numbered 0..15 row by row on a 4 x 4 board. This key's
// holes are the top left quadrant, a true grille.
const QString quadrant_key = QStringLiteral("1100110000000000");
// What that key reads from a cryptogram A..P: the quadrant, then the quadrants it
// turns onto, clockwise.
const QString quadrant_reading = QStringLiteral("ABEFCDGHKLOPIJMN");
const QString a_to_p = QStringLiteral("ABCDEFGHIJKLMNOP");

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f.emplace(); }
    void cleanup() { f.reset(); }

    void bad_and_odd_inputs_data() {
        QTest::addColumn<int>("size");
        // The fields' texts before the paste, line breaks as "\r\n".
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cryptogram");
        // Pasted at the end of each named field ("source", "key", "cryptogram").
        QTest::addColumn<QStringList>("paste_into");
        QTest::addColumn<QString>("paste");
        // Each pasted field's whole text after the paste, line breaks as "\r\n".
        QTest::addColumn<QString>("field_after");
        QTest::addColumn<QString>("button");
        // The warning of a refusal; empty when the command runs.
        QTest::addColumn<QString>("warning");
        // After a run: the source field and the size setting.
        QTest::addColumn<QString>("source_after");
        QTest::addColumn<int>("size_after");

        const QString key100 = bits(100);
        QTest::newRow("key of 100 and a pasted line break has 102")
            << 5 << "kept"
            << "" << letters(100) << QStringList{"key"} << key100 + "\r\n"
            << key100 + "\r\n"
            << velmar::control_name::decrypt_button << key_length_warning(102) << "" << 0;
        QTest::newRow("key of 1024, the size of a grille of 16")
            << 5 << "kept"
            << "" << letters(1024) << QStringList{"key"} << bits(1024) << bits(1024)
            << velmar::control_name::decrypt_button << key_length_warning(1024) << "" << 0;

        // Decrypted at size 2 from A..P; every character but '1' is a covered cell.
        auto decrypts = [](const char* name, const QString& key, const QString& reading) {
            QTest::newRow(name) << 5 << "kept"
                                << "" << a_to_p << QStringList{"key"} << key << key
                                << velmar::control_name::decrypt_button << "" << reading << 2;
        };
        decrypts("key with other characters, a full-width one among them",
                 QStringLiteral("11ab11-2\t0\uFF11.9Zz#"), quadrant_reading);
        decrypts("five holes read 20 characters", QStringLiteral("1100110000000001"),
                 QStringLiteral("ABEFP"
                                "CDGHM"
                                "AKLOP"
                                "DIJMN"));
        decrypts("two holes read 8 characters", QStringLiteral("0100001000000000"),
                 QStringLiteral("BG"
                                "HK"
                                "JO"
                                "FI"));
        decrypts("no holes read nothing", QStringLiteral("0000000000000000"), "");
        // Size 1 is below the size setting's range, which holds it at 2; the run
        // still turns a 2 x 2 grille: cells 0, 1, 3, 2.
        QTest::newRow("key of 4, a grille of size 1")
            << 5 << "kept"
            << ""
            << "abcd" << QStringList{"key"} << "1000"
            << "1000" << velmar::control_name::decrypt_button << ""
            << "abdc" << 2;

        // The line break takes positions 2 and 3 like any two characters.
        QTest::newRow("cryptogram with a pasted line break")
            << 5 << "kept" << quadrant_key << "" << QStringList{"cryptogram"}
            << "AB\r\nCDEFGHIJKLMN"
            << "AB\r\nCDEFGHIJKLMN" << velmar::control_name::decrypt_button << ""
            << "ABCD\r\nEFIJMNGHKL" << 2;
        QTest::newRow("cryptogram with a pasted lone line feed")
            << 5 << "kept" << quadrant_key << "" << QStringList{"cryptogram"} << "AB\nCDEFGHIJKLMN"
            << "AB\r\nCDEFGHIJKLMN" << velmar::control_name::decrypt_button << ""
            << "ABCD\r\nEFIJMNGHKL" << 2;
        QTest::newRow("cryptogram longer than the key, ending in a line break")
            << 5 << "kept" << quadrant_key << "" << QStringList{"cryptogram"}
            << a_to_p + "QRSTU\r\n"
            << a_to_p + "QRSTU\r\n"
            << velmar::control_name::decrypt_button << "" << quadrant_reading << 2;

        QTest::newRow("source pasted with an emoji")
            << 5 << ""
            << ""
            << "" << QStringList{"source"} << QStringLiteral("hi \U0001F600 there")
            << QStringLiteral("hi \U0001F600 there") << velmar::control_name::encrypt_button
            << emoji_warning << "" << 0;
        // The limit counts 16-bit units: one is free, the emoji needs two, so the
        // paste ends before it rather than keeping half of it.
        QTest::newRow("emoji pasted at the limit is not split")
            << 2 << "abcdefghijklmno"
            << ""
            << "" << QStringList{"source"} << QStringLiteral("\U0001F600!")
            << QStringLiteral("abcdefghijklmno") << velmar::control_name::encrypt_button << ""
            << "abcdefghijklmno" << 2;

        const QString huge = letters(100000);
        QTest::newRow("100 000 into the source takes what fits")
            << 5 << ""
            << ""
            << "" << QStringList{"source"} << huge << letters(100)
            << velmar::control_name::encrypt_button << "" << letters(100) << 5;
        QTest::newRow("100 000 into the key")
            << 5 << "kept"
            << ""
            << "abcd" << QStringList{"key"} << huge << huge << velmar::control_name::decrypt_button
            << key_length_warning(100000) << "" << 0;
        QTest::newRow("100 000 into the key and the cryptogram")
            << 5 << "kept"
            << ""
            << "" << QStringList{"key", "cryptogram"} << huge << huge
            << velmar::control_name::decrypt_button << key_length_warning(100000) << "" << 0;
        QTest::newRow("100 000 into the cryptogram under a key of 16")
            << 5 << "kept" << quadrant_key << "" << QStringList{"cryptogram"} << huge << huge
            << velmar::control_name::decrypt_button << "" << quadrant_reading.toLower() << 2;
    }
    void bad_and_odd_inputs() {
        QFETCH(int, size);
        QFETCH(QString, source);
        QFETCH(QString, key);
        QFETCH(QString, cryptogram);
        QFETCH(QStringList, paste_into);
        QFETCH(QString, paste);
        QFETCH(QString, field_after);
        QFETCH(QString, button);
        QFETCH(QString, warning);
        QFETCH(QString, source_after);
        QFETCH(int, size_after);

        f->speed_slider()->setValue(100);
        f->window->set_table_width(size);
        f->window->table_block().set_cell(1, 1, u"Q");
        f->window->set_text(Field::source, velmar::to_u16string(source));
        f->window->set_text(Field::key, velmar::to_u16string(key));
        f->window->set_text(Field::cryptogram, velmar::to_u16string(cryptogram));

        for (const QString& name : paste_into) {
            QWidget* field = nullptr;
            if (name == "source") {
                f->source()->end(false);
                field = f->source();
            } else {
                velmar::MemoField* memo = name == "key" ? f->key() : f->cryptogram();
                memo->moveCursor(QTextCursor::End);
                field = memo;
            }
            ::paste(field, paste);
            const QString held = name == "source" ? f->source()->text()
                                 : name == "key"  ? f->key()->crlf_text()
                                                  : f->cryptogram()->crlf_text();
            QCOMPARE(held.size(), field_after.size());
            QVERIFY(held == field_after);
        }

        const QStringList before = f->state();
        f->click(button.toLatin1().constData());

        if (!warning.isEmpty()) {
            QCOMPARE(f->messages.size(), std::size_t{1});
            QCOMPARE(f->messages[0].caption, "Warning");
            QCOMPARE(f->messages[0].text, warning);
            QVERIFY(f->state() == before);
            return;
        }
        QVERIFY(f->messages.empty());
        QVERIFY(!f->window->run_in_progress());
        QCOMPARE(f->size_slider()->value(), size_after);
        if (button == velmar::control_name::decrypt_button) {
            QCOMPARE(f->source()->text(), source_after);
            // The decryption's inputs stay as the user left them.
            QVERIFY(f->key()->crlf_text() == before[1]);
            QVERIFY(f->cryptogram()->crlf_text() == before[2]);
        } else {
            // The cryptogram is a permutation of the source and its padding.
            QCOMPARE(f->source()->text(), source_after);
            const int cells = 4 * size_after * size_after;
            QCOMPARE(f->key()->crlf_text().size(), cells);
            QCOMPARE(f->key()->crlf_text().count(QLatin1Char('1')), size_after * size_after);
            QString rest = f->cryptogram()->crlf_text();
            QCOMPARE(rest.size(), cells);
            for (const QChar ch : source_after) {
                const auto at = rest.indexOf(ch == u' ' ? QChar(u'_') : ch);
                QVERIFY2(at >= 0, "a character of the source is missing from the cryptogram");
                rest.remove(at, 1);
            }
            for (const QChar ch : rest)
                QVERIFY(QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789").contains(ch));
        }
    }

private:
    std::optional<WindowFixture> f;
};

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
