// The fields on their own: the one-line field's limit binds the user only, and
// the multi-line fields count a line break as two characters.
#include <QTest>

#include "window/memo_field.h"
#include "window/source_field.h"

// Checks the two text fields without a window around them. Each test builds a field of its own,
// fills it through the setters the program uses and compares what it reads back, so no state
// passes between tests.
class FieldsTest : public QObject {
    Q_OBJECT

private slots:
    // QLineEdit's own maximum length would cut the ten characters to five. This limit has to leave
    // them in place, with the cursor still at 4.
    void lowered_limit_keeps_the_text_and_the_cursor() {
        velmar::SourceField field;
        field.set_limit(20);
        field.set_program_text(QStringLiteral("0123456789"));
        field.setCursorPosition(4);
        field.set_limit(5);
        QCOMPARE(field.text(), "0123456789");
        QCOMPARE(field.cursorPosition(), 4);
        QCOMPARE(field.limit(), 5);
    }

    void crlf_view_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("plain");  // what Qt holds
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one line") << "abc"
                                  << "abc";
        QTest::newRow("one break") << "ab\r\ncd"
                                   << "ab\ncd";
        QTest::newRow("breaks only") << "\r\n\r\n"
                                     << "\n\n";
        QTest::newRow("trailing break") << "1010\r\n"
                                        << "1010\n";
    }
    void crlf_view() {
        QFETCH(QString, set);
        QFETCH(QString, plain);
        velmar::MemoField memo;
        memo.set_crlf_text(set);
        QCOMPARE(memo.toPlainText(), plain);
        QCOMPARE(memo.crlf_text(), set);
        QCOMPARE(memo.crlf_length(), set.size());
    }

    // A plain text edit's own append starts a new paragraph for each piece. Here the one break is
    // the piece that holds it, so the length is 1 + 1 + 2 + 1 = 5.
    void append_adds_no_line_break_of_its_own() {
        velmar::MemoField memo;
        for (const char* piece : {"a", "b", "\r\n", "c"})
            memo.append_crlf_text(QString::fromLatin1(piece));
        QCOMPARE(memo.crlf_text(), "ab\r\nc");
        QCOMPARE(memo.crlf_length(), 5);
    }
};

QTEST_MAIN(FieldsTest)
#include "fields_test.moc"
