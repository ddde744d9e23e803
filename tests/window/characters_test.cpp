// Every character through the real window as a user moves it: pasted into the
// source field, encrypted, key and cryptogram copied out through the clipboard
// and pasted into empty fields, decrypted. The fields keep each 16-bit unit as
// written, and a source text with a character that the multi-line fields take
// for a line break is refused before anything changes.
#include <QApplication>
#include <QClipboard>
#include <optional>

#include "tests/window/window_fixture.h"
#include "window/control_names.h"

namespace {

// The characters that may fill the cells after the text. The round trip checks only that each
// filler belongs to this set, not which one comes where.
const QString padding = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789");
const QString line_break_warning = QStringLiteral(
    "Error! \u00ABSource text\u00BB contains a line break.\rThe source text is one line: please "
    "remove it");

// Ctrl+C after select-all in the given field, and what the clipboard got.
QString copy_all(QWidget* field) {
    // Clearing first makes a failed copy return an empty text. Otherwise the cryptogram's copy
    // could silently return the key copied just before it.
    QApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

}  // namespace

class CharactersTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, so every row starts with a new window. Size 3 gives a 6 x 6
    // board, so up to 36 source characters fit.
    void init() {
        f.emplace();
        f->speed_slider()->setValue(100);
        f->window->set_table_width(3);
    }
    // Qt Test calls this after a failed row too, so a failure leaves no window behind for the next
    // row.
    void cleanup() { f.reset(); }

    void every_character_makes_the_round_trip_data() {
        QTest::addColumn<QString>("text");
        // Holds a no-break space, a plain space and an underscore together. Only the plain space
        // is replaced, so the decryption must start with a, U+00A0, b_c_d.
        QTest::newRow("no-break space") << QStringLiteral("a\u00A0b c_d");
        // These controls resemble line breaks but must pass as ordinary characters, unlike the
        // ones in the refusal test below.
        QTest::newRow("tab, VT, FF and NEL") << QStringLiteral("a\tb\vc\fd\u0085e f");
        QTest::newRow("soft hyphen") << QStringLiteral("soft\u00ADhyphen");
        QTest::newRow("zero-width joiner and space") << QStringLiteral("a\u200Db\u200Bc d");
        QTest::newRow("combining marks") << QStringLiteral("e\u0301 a\u0308\u0323");
        QTest::newRow("right-to-left and left-to-right marks")
            << QStringLiteral("\u200Fabc\u200E \u05D0\u05D1");
        QTest::newRow("byte-order mark and object replacement")
            << QStringLiteral("\uFEFFx\uFFFC y");
        QTest::newRow("Cyrillic with spaces")
            << QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440");
        QTest::newRow("CJK and Latin") << QStringLiteral("\u4E2D\u6587 text_\u65E5");
        // Twelve units repeated three times fill all 36 cells, so this row leaves no room for
        // padding.
        QTest::newRow("a full board of mixed characters")
            << QStringLiteral("\u00A0\t\u00AD\u200D\u200B\u0301\u200F\u0416\u4E2D _a").repeated(3);
    }
    void every_character_makes_the_round_trip() {
        QFETCH(QString, text);
        const int cells = 36;
        const QString key_counter = QStringLiteral("Key for cryptogram (36)");
        const QString cryptogram_counter = QStringLiteral("Cryptogram/Encrypted text (36)");
        paste(f->source(), text);
        // Checked before the run, so that a character altered by the paste is not blamed on the
        // encryption.
        QCOMPARE(f->source()->text(), text);
        f->click(velmar::control_name::encrypt_button);
        QVERIFY(f->messages.empty());
        QCOMPARE(f->label(velmar::control_name::key_label), key_counter);
        QCOMPARE(f->label(velmar::control_name::cryptogram_label), cryptogram_counter);

        // Out through the clipboard, unit for unit as the fields hold them.
        const QString key = copy_all(f->key());
        const QString cryptogram = copy_all(f->cryptogram());
        QCOMPARE(key, f->key()->crlf_text());
        QCOMPARE(cryptogram, f->cryptogram()->crlf_text());
        QCOMPARE(key.size(), cells);
        QCOMPARE(cryptogram.size(), cells);
        // The expected start of the decrypted text: the source with each plain space as an
        // underscore, so spaces do not survive the round trip as spaces.
        const QString prepared_start = QString(text).replace(QLatin1Char(' '), QLatin1Char('_'));
        // Each character found is taken out of this copy, so repeats are counted: three a's in the
        // source need three in the cryptogram. Their order is not checked here, as the encryption
        // permutes them.
        QString letters = cryptogram;
        for (QChar ch : prepared_start) {
            const auto at = letters.indexOf(ch);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("U+%1 is not in the cryptogram")
                                             .arg(int(ch.unicode()), 4, 16, QLatin1Char('0'))));
            letters.remove(at, 1);
        }

        // Into empty fields again, and decrypted.
        f->window->set_text(velmar::Field::key, {});
        f->window->set_text(velmar::Field::cryptogram, {});
        // With the source emptied too, the text read after the decryption cannot be a leftover of
        // the first paste.
        f->window->set_text(velmar::Field::source, {});
        paste(f->key(), key);
        paste(f->cryptogram(), cryptogram);
        QCOMPARE(f->key()->crlf_text(), key);
        QCOMPARE(f->cryptogram()->crlf_text(), cryptogram);
        // The counters must return to 36 after the fields were emptied, so pasting has to update
        // them just as the encryption did.
        QCOMPARE(f->label(velmar::control_name::key_label), key_counter);
        QCOMPARE(f->label(velmar::control_name::cryptogram_label), cryptogram_counter);
        f->click(velmar::control_name::decrypt_button);
        QVERIFY(f->messages.empty());
        const QString decrypted = f->source()->text();
        QCOMPARE(decrypted.size(), cells);
        // The text comes first and the padding after it, so the first text.size() units must match
        // exactly. For the full board the remainder is empty and the loop below does nothing.
        QCOMPARE(decrypted.left(text.size()), prepared_start);
        for (QChar ch : decrypted.mid(text.size()))
            QVERIFY(padding.contains(ch));
        QCOMPARE(f->label(velmar::control_name::cryptogram_label), cryptogram_counter);
        // The source field copies out what it holds too.
        QCOMPARE(copy_all(f->source()), decrypted);
    }

    void a_line_break_in_the_source_is_refused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QStringLiteral("ab\r\ncd");
        QTest::newRow("lone CR") << QStringLiteral("ab\rc d");
        QTest::newRow("lone LF") << QStringLiteral("\u0416\n");
        QTest::newRow("U+2028 line separator") << QStringLiteral("a\u00A0b\u2028c");
        QTest::newRow("U+2029 paragraph separator") << QStringLiteral("a\u00A0b\u2029c d");
        // Qt's text documents use U+FDD0 internally to mark the start of a frame, so a multi-line
        // field cannot hold it as an ordinary character.
        QTest::newRow("U+FDD0 frame mark") << QStringLiteral("x\uFDD0y");
    }
    void a_line_break_in_the_source_is_refused() {
        QFETCH(QString, text);
        // The fields hold an earlier run's results, which must stay.
        f->window->set_text(velmar::Field::source, u"earlier text");
        // A successful run first fills the key, the cryptogram and the board, so the later
        // comparison has real contents to protect.
        f->click(velmar::control_name::encrypt_button);
        // Only the source is emptied, so that the paste makes up its whole text while the earlier
        // results stay.
        f->window->set_text(velmar::Field::source, {});
        paste(f->source(), text);
        // The source field itself accepts the character; the refusal comes only when the command
        // starts.
        QCOMPARE(f->source()->text(), text);
        // Taken after the paste, so the refusal must also leave the offending text in place for
        // the user to correct.
        const QStringList before = f->state();
        f->click(velmar::control_name::encrypt_button);
        // Exactly one message also shows that the earlier run gave no warning.
        QCOMPARE(f->messages.size(), 1u);
        QCOMPARE(f->messages[0].caption, "Warning");
        QCOMPARE(f->messages[0].text, line_break_warning);
        QCOMPARE(f->state(), before);
    }

private:
    // Optional, so that init and cleanup can build and destroy the whole window around each row.
    std::optional<WindowFixture> f;
};

QTEST_MAIN(CharactersTest)
#include "characters_test.moc"
