// The main window driven as a user drives it: initial state, the size slider and
// the source limit, the counters, the commands, their warnings and the guards of
// a run in progress.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "tests/window/window_fixture.h"
#include "window/control_names.h"
#include "window/header_images.h"

using velmar::Field;

namespace {

// Takes its argument by value, so sorting leaves the caller's text alone. Two texts that come out
// equal hold the same characters equally often, which is how a test shows that a cryptogram is a
// rearrangement of the text.
QString sorted(QString text) {
    std::sort(text.begin(), text.end());
    return text;
}

}  // namespace

// Receives the web addresses the window asks to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to be a slot: QDesktopServices finds the handler's method by the name it was registered
    // with, and passes the address in.
    void open(const QUrl& url) { opened << url; }
};

// The tests act on a window held in f. A click on a command's button runs the whole command before
// it returns, so results are read straight after it; what happens in the middle of a run is seen
// from the step clock, which calls back at a chosen wait. Refusals are read from the list of
// messages the fixture gathers.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a data table, so a size,
    // a text or a message from one row can't reach the next.
    void init() { f.emplace(); }
    void cleanup() { f.reset(); }

    // Size 5 allows 4·5² = 100 characters in the source. The board starts with N rows of N cells,
    // not the 2N of a run, so a row of five empty cells reads as four bars.
    void initial_state() {
        QCOMPARE(f->label(velmar::control_name::size_label), "Size of the little grilles (5)");
        QCOMPARE(f->label(velmar::control_name::speed_label), "Animation speed (93)");
        QCOMPARE(f->label(velmar::control_name::source_label), "Source text (0 of 100)");
        QCOMPARE(f->label(velmar::control_name::key_label), "Key for cryptogram (0)");
        QCOMPARE(f->label(velmar::control_name::cryptogram_label), "Cryptogram/Encrypted text (0)");
        QCOMPARE(f->size_slider()->value(), 5);
        QCOMPARE(f->speed_slider()->value(), 93);
        QCOMPARE(f->source()->text(), QString());
        QCOMPARE(f->source()->limit(), 100);
        QCOMPARE(f->key()->toPlainText(), QString());
        QCOMPARE(f->cryptogram()->toPlainText(), QString());
        QCOMPARE(f->board_rows(), QStringList(5, QStringLiteral("||||")));
        QCOMPARE(f->window->windowTitle(), "Velmar grille");
        QCOMPARE(f->window->minimumSize(), QSize(709, 614));
    }

    // The counter reads length of limit, and the limit is 4·N²: 16 at size 2, 100 at size 5, 900
    // at size 15. The text is typed at size 5 before the sizes are applied in turn, so a row can't
    // type more than 100 characters.
    void size_setting_data() {
        QTest::addColumn<int>("typed");  // characters typed at size 5
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("counter");
        QTest::newRow("2 cuts 20 characters to 16") << 20 << QList<int>{2} << 2 << 16 << "16 of 16";
        QTest::newRow("exactly 4N^2 is not cut") << 16 << QList<int>{2} << 2 << 16 << "16 of 16";
        // The cut is final. At size 2 the 100 characters shrink to 16; going back to 5 raises the
        // limit to 100 but brings nothing back.
        QTest::newRow("5, 2, 5 keeps the first 16")
            << 100 << QList<int>{2, 5} << 5 << 16 << "16 of 100";
        QTest::newRow("15 gives 900") << 30 << QList<int>{15} << 15 << 30 << "30 of 900";
        QTest::newRow("above the range is held to 15")
            << 0 << QList<int>{40} << 15 << 0 << "0 of 900";
        QTest::newRow("below the range is held to 2") << 0 << QList<int>{-3} << 2 << 0 << "0 of 16";
    }
    void size_setting() {
        QFETCH(int, typed);
        QFETCH(QList<int>, sizes);
        QFETCH(int, board);
        QFETCH(int, kept);
        QFETCH(QString, counter);
        const QString text = letters(typed);
        QTest::keyClicks(f->source(), text);
        QCOMPARE(f->source()->text(), text);
        for (int n : sizes)
            f->window->set_table_width(n);
        QCOMPARE(f->size_slider()->value(), board);
        QCOMPARE(f->label(velmar::control_name::size_label),
                 QStringLiteral("Size of the little grilles (%1)").arg(board));
        QCOMPARE(f->board_view()->model()->rowCount(), board);
        QCOMPARE(f->board_view()->model()->columnCount(), board);
        QCOMPARE(f->source()->text(), text.left(kept));
        QCOMPARE(f->label(velmar::control_name::source_label), "Source text (" + counter + ")");
    }

    void size_handler_keeps_board_texts() {
        // A smaller size hides cells; growing back shows their texts again.
        velmar::Board& board = f->window->table_block();
        // Row and column 4 are the last of the 5 x 5 board, so the cell lies outside the 2 x 2
        // board in between.
        board.set_cell(4, 4, u"Z");
        f->window->set_table_width(2);
        f->window->set_table_width(5);
        QCOMPARE(f->board_view()->model()->index(4, 4).data().toString(), "Z");
    }

    // The board of a run is 2N x 2N; every change event of the size slider
    // brings it back to N x N, which shows whether the event was raised.
    void size_slider_raises_its_change_event_at_an_end_stop_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("action");
        QTest::newRow("Left key at 2") << 2 << "Left";
        QTest::newRow("Home key at 2") << 2 << "Home";
        QTest::newRow("wheel down at 2") << 2 << "wheel down";
        QTest::newRow("Right key at 15") << 15 << "Right";
        QTest::newRow("Page Up key at 15") << 15 << "PageUp";
        QTest::newRow("wheel up at 15") << 15 << "wheel up";
        QTest::newRow("thumb released where it was") << 7 << "release";
        QTest::newRow("Right key at 7 moves to 8") << 7 << "Right";
    }
    // At an end stop the slider's value stays as it is, so QSlider raises no valueChanged; the
    // handler has to run from the action itself. With size 2 the board is set to 4 x 4 by hand,
    // and a handler that ran brings it back to 2 x 2.
    void size_slider_raises_its_change_event_at_an_end_stop() {
        QFETCH(int, size);
        QFETCH(QString, action);
        QSlider* slider = f->size_slider();
        f->window->set_table_width(size);
        velmar::Board& board = f->window->table_block();
        board.set_column_count(2 * size);
        board.set_row_count(2 * size);

        if (action == "wheel down" || action == "wheel up") {
            const QPointF centre = QPointF(slider->rect().center());
            // An angle delta of 120 is one notch of a common mouse wheel; its sign gives the
            // direction, positive being up.
            QWheelEvent wheel(centre, slider->mapToGlobal(centre), QPoint(),
                              QPoint(0, action == "wheel up" ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(slider, &wheel);
        } else if (action == "release") {
            // The thumb's place is asked of the style, which needs the slider's range and position
            // filled in. They are copied by hand because QSlider::initStyleOption is protected.
            QStyleOptionSlider option;
            option.initFrom(slider);
            option.orientation = slider->orientation();
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = slider->sliderPosition();
            option.sliderValue = slider->value();
            const QPoint thumb =
                slider->style()
                    ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                    .center();
            QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, thumb);
            // Makes sure the press took hold of the thumb. A press on the groove could move the
            // value, and the row would then test something else.
            QVERIFY(slider->isSliderDown());
            QCOMPARE(board.column_count(), 2 * size);  // pressing alone raises nothing
            QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, thumb);
        } else {
            const QHash<QString, Qt::Key> keys{{"Left", Qt::Key_Left},
                                               {"Right", Qt::Key_Right},
                                               {"Home", Qt::Key_Home},
                                               {"PageUp", Qt::Key_PageUp}};
            QTest::keyClick(slider, keys.value(action));
        }

        // Seven is inside the range, so Right is the one action in the table that moves the value.
        // The limit follows it: 4·8² = 256.
        const int n = size == 7 && action == "Right" ? 8 : size;
        QCOMPARE(slider->value(), n);
        QCOMPARE(board.column_count(), n);
        QCOMPARE(board.row_count(), n);
        QCOMPARE(f->label(velmar::control_name::size_label),
                 QStringLiteral("Size of the little grilles (%1)").arg(n));
        QCOMPARE(f->label(velmar::control_name::source_label),
                 QStringLiteral("Source text (0 of %1)").arg(4 * n * n));
    }

    void typing_stops_at_the_limit() {
        f->window->set_table_width(2);
        QTest::keyClicks(f->source(), letters(20));
        QCOMPARE(f->source()->text(), letters(16));
        QCOMPARE(f->label(velmar::control_name::source_label), "Source text (16 of 16)");
    }

    // Two places are free, so of the nine characters pasted at position 1 only the first two go
    // in. The text behind the cursor isn't pushed out, and the cursor ends behind the inserted
    // part, at 1 + 2 = 3.
    void paste_inserts_what_fits() {
        f->window->set_table_width(2);
        QTest::keyClicks(f->source(), QStringLiteral("abcdefghijklmn"));  // 14 of 16
        f->source()->setCursorPosition(1);
        QApplication::clipboard()->setText(QStringLiteral("123456789"));
        QTest::keyClick(f->source(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->source()->text(), "a12bcdefghijklmn");
        QCOMPARE(f->source()->cursorPosition(), 3);
        QCOMPARE(f->label(velmar::control_name::source_label), "Source text (16 of 16)");
    }

    // A text over the limit, 120 against 100, stays whole when the program sets it, but typing
    // can't add to it: after Backspace 119 characters are still too many, so the second y is
    // dropped like the first.
    void program_text_is_not_cut_and_typing_stays_blocked() {
        const QString long_text = letters(120);
        f->window->set_text(Field::source, velmar::to_u16string(long_text));
        QCOMPARE(f->source()->text(), long_text);
        QCOMPARE(f->label(velmar::control_name::source_label), "Source text (120 of 100)");
        // Puts the cursor at the end with nothing selected. With a selection, Backspace would take
        // the selected text and not just the last character.
        f->source()->end(false);
        QTest::keyClick(f->source(), Qt::Key_Y);
        QCOMPARE(f->source()->text(), long_text);
        QTest::keyClick(f->source(), Qt::Key_Backspace);
        QTest::keyClick(f->source(), Qt::Key_Y);
        QCOMPARE(f->source()->text(), long_text.left(119));
        QCOMPARE(f->label(velmar::control_name::source_label), "Source text (119 of 100)");
    }

    // The typed text around the breaks is ab and cd, so the counter shows 4 plus 2 for each break:
    // 6 after one, 8 after two.
    void line_breaks_count_two_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("breaks");
        QTest::addColumn<QString>("counter");
        QTest::newRow("key, Enter") << velmar::control_name::key_field << int(Qt::Key_Return) << 1
                                    << "Key for cryptogram (6)";
        QTest::newRow("key, keypad Enter twice")
            << velmar::control_name::key_field << int(Qt::Key_Enter) << 2
            << "Key for cryptogram (8)";
        QTest::newRow("cryptogram, Enter")
            << velmar::control_name::cryptogram_field << int(Qt::Key_Return) << 1
            << "Cryptogram/Encrypted text (6)";
    }
    void line_breaks_count_two() {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, breaks);
        QFETCH(QString, counter);
        auto* memo = f->child<velmar::MemoField>(field.toLatin1().constData());
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClicks(memo, QStringLiteral("ab"));
        for (int i = 0; i < breaks; ++i)
            QTest::keyClick(memo, Qt::Key(key), modifiers);
        QTest::keyClicks(memo, QStringLiteral("cd"));
        const Field which = memo == f->key() ? Field::key : Field::cryptogram;
        // The program reads the text with CR LF breaks although the Qt widget holds a lone line
        // feed, so the expected text is built with CR LF.
        QCOMPARE(velmar::to_qstring(f->window->text(which)),
                 "ab" + QString(QStringLiteral("\r\n")).repeated(breaks) + "cd");
        const QString label = memo == f->key() ? velmar::control_name::key_label
                                               : velmar::control_name::cryptogram_label;
        QCOMPARE(f->label(label.toLatin1().constData()), counter);
    }

    void setting_the_held_text_changes_nothing_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("source") << int(Field::source) << "abc";
        // Qt holds this text with a bare line feed. Compared in that form it would differ from the
        // given one, and setting it again would raise a change.
        QTest::newRow("key with a line break") << int(Field::key) << "01\r\n10";
        QTest::newRow("cryptogram") << int(Field::cryptogram) << "xyz";
        QTest::newRow("empty key emptied") << int(Field::key) << "";
        QTest::newRow("empty cryptogram emptied") << int(Field::cryptogram) << "";
    }
    void setting_the_held_text_changes_nothing() {
        QFETCH(int, field);
        QFETCH(QString, text);
        const auto which = static_cast<Field>(field);
        f->window->set_text(which, velmar::to_u16string(text));
        QCOMPARE(velmar::to_qstring(f->window->text(which)), text);
        // The spies start after the first set, so they count the signals of the second one alone.
        // The three fields are watched together, since setting one must not stir another either.
        QSignalSpy source_spy(f->source(), &QLineEdit::textChanged);
        QSignalSpy key_spy(f->key(), &QPlainTextEdit::textChanged);
        QSignalSpy cryptogram_spy(f->cryptogram(), &QPlainTextEdit::textChanged);
        f->window->set_text(which, velmar::to_u16string(text));
        QCOMPARE(source_spy.count() + key_spy.count() + cryptogram_spy.count(), 0);
    }

    void encrypt_then_decrypt_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("size 5, a text with a space") << 5 << "attack at dawn";
        // Sixteen characters fill the 4·2² cells, so nothing is left for padding and the padding
        // check below has no character to look at.
        QTest::newRow("size 2, full to the limit") << 2 << "meet me at noon!";
        QTest::newRow("size 3, two spaces") << 3 << "a b c";
    }
    void encrypt_then_decrypt() {
        QFETCH(int, size);
        QFETCH(QString, text);
        const int cells = 4 * size * size;
        f->speed_slider()->setValue(100);
        f->window->set_table_width(size);
        QTest::keyClicks(f->source(), text);
        f->click(velmar::control_name::encrypt_button);

        const QString key = f->key()->crlf_text();
        const QString cryptogram = f->cryptogram()->crlf_text();
        // The key has one character for each cell, 1 for a hole. A quarter of the cells are holes,
        // because the four positions of the grille together have to reach every cell once: at size
        // 3 that is 9 ones and 27 zeros, and 4 · 9 = 36.
        QCOMPARE(key.size(), cells);
        QCOMPARE(key.count(QLatin1Char('1')), size * size);
        QCOMPARE(key.count(QLatin1Char('0')), cells - size * size);
        QCOMPARE(cryptogram.size(), cells);
        QCOMPARE(f->label(velmar::control_name::key_label),
                 QStringLiteral("Key for cryptogram (%1)").arg(cells));
        QCOMPARE(f->label(velmar::control_name::cryptogram_label),
                 QStringLiteral("Cryptogram/Encrypted text (%1)").arg(cells));
        QCOMPARE(f->board_view()->model()->rowCount(), 2 * size);

        // As a user would: copy both out, empty everything, move the size away,
        // paste them back and decrypt.
        for (velmar::MemoField* memo : {f->key(), f->cryptogram()}) {
            memo->selectAll();
            QTest::keyClick(memo, Qt::Key_Delete);
        }
        f->source()->selectAll();
        QTest::keyClick(f->source(), Qt::Key_Delete);
        // The rows use sizes 2, 3 and 5, so this moves the slider to 15. The check of its value
        // after decryption then passes only if the command worked the size out again, as 36 key
        // characters give 3.
        f->window->set_table_width(size == 15 ? 2 : 15);
        QApplication::clipboard()->setText(key);
        QTest::keyClick(f->key(), Qt::Key_V, Qt::ControlModifier);
        QApplication::clipboard()->setText(cryptogram);
        QTest::keyClick(f->cryptogram(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->key()->crlf_text(), key);
        f->click(velmar::control_name::decrypt_button);

        QCOMPARE(f->size_slider()->value(), size);
        const QString decrypted = f->source()->text();
        QCOMPARE(decrypted.size(), cells);
        // Decryption returns a full grille, not just the typed text: first the text with its
        // spaces turned to underscores, then padding. For "attack at dawn" that is 14 characters
        // and 86 of padding.
        QCOMPARE(decrypted.left(text.size()), QString(text).replace(' ', '_'));
        const QString padding = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789");
        for (QChar ch : decrypted.mid(text.size()))
            QVERIFY2(padding.contains(ch), qPrintable(decrypted));
        // The cipher moves characters and changes none, so both texts hold the same ones; a lost
        // or doubled character would show here even inside the padding.
        QCOMPARE(sorted(decrypted), sorted(cryptogram));
        QCOMPARE(f->label(velmar::control_name::source_label),
                 QStringLiteral("Source text (%1 of %1)").arg(cells));
        QVERIFY(f->messages.empty());
    }

    void decryption_past_the_limit_is_not_cut() {
        // A hand-made key of holes only fills every cell in each of the four passes.
        f->speed_slider()->setValue(100);
        // Sixteen characters make a grille of size 2, which normally has 4 holes and yields 4 · 4
        // = 16 letters. With 16 holes each pass reads the whole cryptogram, so 4 · 16 = 64 come
        // out, past the limit of 16 that applies after the size change.
        f->window->set_text(Field::key, u"1111111111111111");
        f->window->set_text(Field::cryptogram, u"abcdefghijklmnop");
        f->click(velmar::control_name::decrypt_button);
        QCOMPARE(f->source()->text(), QStringLiteral("abcdefghijklmnop").repeated(4));
        QCOMPARE(f->label(velmar::control_name::source_label), "Source text (64 of 16)");
    }

    void warnings_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cryptogram");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("warning");
        const QString crypt16 = letters(16);
        QTest::newRow("encrypt, empty source")
            << ""
            << "0110"
            << "abcd" << velmar::control_name::encrypt_button
            << "Error! «Source text» is empty.\rPlease enter the source text";
        QTest::newRow("encrypt, source longer than the grille")
            << letters(101) << ""
            << "" << velmar::control_name::encrypt_button
            << "Error! «Source text» has 101 characters.\rA grille of size 5 holds at most 100 "
               "characters";
        // The emoji lies outside the Basic Multilingual Plane and takes two UTF-16 units, which is
        // why it would need two cells of the board.
        QTest::newRow("encrypt, emoji")
            << QStringLiteral("hi \U0001F600") << ""
            << "" << velmar::control_name::encrypt_button
            << "Error! «Source text» contains emoji or other characters that need two "
               "cells.\rPlease remove them";
        QTest::newRow("decrypt, empty key")
            << "kept"
            << "" << crypt16 << velmar::control_name::decrypt_button
            << "Error! «Key for cryptogram» is empty.\rPlease enter the key for cryptogram";
        QTest::newRow("decrypt, empty cryptogram")
            << "kept"
            << "0110"
            << "" << velmar::control_name::decrypt_button
            << "Error! «Cryptogram» is empty.\rPlease enter the cryptogram text";
        QTest::newRow("decrypt, key of a wrong length")
            << ""
            << "01101" << crypt16 << velmar::control_name::decrypt_button
            << "Error! «Key for cryptogram» has 5 characters.\rA key has 4·N² characters: 4, 16, "
               "36, ... or 900";
        // 0110 alone has 4 characters, a length the warning itself lists; the CR LF counts two
        // more and makes it 6, which isn't 4·N² for any N.
        QTest::newRow("decrypt, key with a trailing line break counts two")
            << ""
            << "0110\r\n"
            << crypt16 << velmar::control_name::decrypt_button
            << "Error! «Key for cryptogram» has 6 characters.\rA key has 4·N² characters: 4, 16, "
               "36, ... or 900";
        QTest::newRow("decrypt, cryptogram shorter than the key")
            << ""
            << "1000100010001000" << letters(10) << velmar::control_name::decrypt_button
            << "Error! «Cryptogram» has 10 characters.\rThe key needs a cryptogram of at least 16 "
               "characters";
    }
    void warnings() {
        QFETCH(QString, source);
        QFETCH(QString, key);
        QFETCH(QString, cryptogram);
        QFETCH(QString, button);
        QFETCH(QString, warning);
        f->speed_slider()->setValue(100);
        f->window->table_block().set_cell(1, 1, u"Q");
        // The texts are set by the program and not typed: typing stops at the limit of 100, so the
        // row with 101 characters couldn't be built that way.
        f->window->set_text(Field::source, velmar::to_u16string(source));
        f->window->set_text(Field::key, velmar::to_u16string(key));
        f->window->set_text(Field::cryptogram, velmar::to_u16string(cryptogram));
        const QStringList before = f->state();
        f->click(button.toLatin1().constData());
        // A failed QCOMPARE leaves the test here, so the lines below index the list only when it
        // holds exactly one message.
        QCOMPARE(f->messages.size(), std::size_t{1});
        QCOMPARE(f->messages[0].kind, velmar::ShownMessage::Kind::warning);
        QCOMPARE(f->messages[0].caption, "Warning");
        QCOMPARE(f->messages[0].text, warning);
        QCOMPARE(f->state(), before);
    }

    // Builds the box without running it, because a modal box would wait for a click that doesn't
    // come. The text keeps its CR as the break between the two sentences.
    void warning_box_has_one_ok_button() {
        const auto box = velmar::make_message_box(
            f->window.get(), {velmar::ShownMessage::Kind::warning, "Warning", "One.\rTwo"});
        QCOMPARE(box->windowTitle(), "Warning");
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QCOMPARE(box->text(), "One.\rTwo");
    }

    // The callback runs inside the fifth wait, while the click is still on the stack. It only
    // records what it sees, and the comparison follows once the click returns: a failed QCOMPARE
    // in the lambda would leave the lambda alone, and the run would go on.
    void controls_are_guarded_during_a_run() {
        f->speed_slider()->setValue(97);  // 3 ms a unit: every step waits
        f->window->set_table_width(2);
        QTest::keyClicks(f->source(), QStringLiteral("abc"));
        QStringList seen;
        f->clock.at_wait = 5;
        f->clock.reached = [&] {
            seen << QString::number(f->window->run_in_progress())
                 << QString::number(
                        f->child<QPushButton>(velmar::control_name::encrypt_button)->isEnabled())
                 << QString::number(
                        f->child<QPushButton>(velmar::control_name::decrypt_button)->isEnabled())
                 << QString::number(f->size_slider()->isEnabled())
                 << QString::number(f->speed_slider()->isEnabled())
                 << QString::number(f->source()->isReadOnly())
                 << QString::number(f->key()->isReadOnly())
                 << QString::number(f->cryptogram()->isReadOnly());
            // The speed stays live: the rest of the run goes at full speed.
            f->speed_slider()->setValue(100);
        };
        f->click(velmar::control_name::encrypt_button);
        QCOMPARE(seen, (QStringList{"1", "0", "0", "0", "1", "1", "1", "1"}));
        QVERIFY(!f->window->run_in_progress());
        QVERIFY(f->child<QPushButton>(velmar::control_name::encrypt_button)->isEnabled());
        QVERIFY(f->child<QPushButton>(velmar::control_name::decrypt_button)->isEnabled());
        QVERIFY(f->size_slider()->isEnabled());
        QVERIFY(!f->source()->isReadOnly());
        QVERIFY(!f->key()->isReadOnly());
        QVERIFY(!f->cryptogram()->isReadOnly());
        QCOMPARE(f->cryptogram()->crlf_text().size(), 16);
    }

    void closing_mid_run_stops_it_at_once() {
        f->speed_slider()->setValue(1);  // the whole run would take minutes
        QTest::keyClicks(f->source(), QStringLiteral("slow text"));
        QStringList board_at_close;
        bool running_at_close = false;
        // At size 5 the numbering takes 25 steps, so the fifth wait falls inside it, early in a
        // run of 13 · 25 + 4 = 329 steps.
        f->clock.at_wait = 5;
        f->clock.reached = [&] {
            running_at_close = f->window->run_in_progress();
            f->window->close();
            // Taken after the close but inside the same wait, so a later difference would mean
            // that the run went on writing.
            board_at_close = f->board_rows();
        };
        QElapsedTimer clock;
        clock.start();
        f->click(velmar::control_name::encrypt_button);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(running_at_close);
        QCOMPARE(f->clock.waits, 5);
        QVERIFY(!f->window->isVisible());
        QVERIFY(!board_at_close.isEmpty());
        QCOMPARE(f->board_rows(), board_at_close);
        QVERIFY(!f->window->run_in_progress());
    }

    // The grown window is 909 x 714 against the design's 709 x 614. An edge tied to the right
    // moves by 200 and one tied to the bottom by 100; a control tied to two opposite sides
    // stretches instead of moving.
    void anchors_follow_a_resize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QRect>("grown");  // client 200 wider and 100 higher
        QTest::newRow("board grows both ways")
            << velmar::control_name::board << QRect(24, 174, 662, 275) << QRect(24, 174, 862, 375);
        QTest::newRow("source field grows in width")
            << velmar::control_name::source_field << QRect(24, 144, 537, 24)
            << QRect(24, 144, 737, 24);
        QTest::newRow("Encrypt keeps to the right")
            << velmar::control_name::encrypt_button << QRect(567, 141, 119, 27)
            << QRect(767, 141, 119, 27);
        QTest::newRow("Decrypt keeps to the bottom right")
            << velmar::control_name::decrypt_button << QRect(525, 575, 161, 27)
            << QRect(725, 675, 161, 27);
        QTest::newRow("cryptogram grows in width at the bottom")
            << velmar::control_name::cryptogram_field << QRect(344, 483, 342, 86)
            << QRect(344, 583, 542, 86);
        QTest::newRow("key keeps to the bottom")
            << velmar::control_name::key_field << QRect(24, 483, 305, 114)
            << QRect(24, 583, 305, 114);
        QTest::newRow("author image keeps to the right")
            << velmar::control_name::author_image << QRect(536, 16, 150, 30)
            << QRect(736, 16, 150, 30);
        // At design size this image ends at 581 + 105 = 686, like the author image above it, but
        // it isn't tied to the right: in the wider window the two no longer line up.
        QTest::newRow("version image stays") << velmar::control_name::version_image
                                             << QRect(581, 47, 105, 20) << QRect(581, 47, 105, 20);
        QTest::newRow("size slider stays") << velmar::control_name::size_slider
                                           << QRect(16, 90, 394, 26) << QRect(16, 90, 394, 26);
        QTest::newRow("speed slider stays") << velmar::control_name::speed_slider
                                            << QRect(416, 88, 194, 26) << QRect(416, 88, 194, 26);
    }
    void anchors_follow_a_resize() {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        QFETCH(QRect, grown);
        auto* widget = f->child<QWidget>(name.toLatin1().constData());
        f->window->resize(709, 614);
        QCOMPARE(widget->geometry(), design);
        f->window->resize(909, 714);
        QCOMPARE(widget->geometry(), grown);
    }

    // The labels over the lower fields go down with them and keep their distance: 564 against 583
    // is 19 pixels, as 125 against 144 is at the top. Positions alone are compared, since a
    // label's size depends on its font and text.
    void labels_keep_their_anchors() {
        f->window->resize(909, 714);
        QCOMPARE(f->child<QLabel>(velmar::control_name::key_label)->pos(), QPoint(24, 564));
        QCOMPARE(f->child<QLabel>(velmar::control_name::cryptogram_label)->pos(), QPoint(344, 564));
        QCOMPARE(f->child<QLabel>(velmar::control_name::source_label)->pos(), QPoint(24, 125));
        QCOMPARE(f->child<QLabel>(velmar::control_name::title_label)->pos(), QPoint(24, 24));
    }

    // The ring has eight controls, so eight Tabs lead back to the board. The walk also shows that
    // the two multi-line fields pass Tab on, where a QPlainTextEdit by default takes it as text.
    void tab_order_starts_at_the_board() {
        // Without an active window QApplication::focusWidget returns null, and the lines below
        // call into what it returns.
        QApplication::setActiveWindow(f->window.get());
        QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(
            order,
            (QStringList{velmar::control_name::board, velmar::control_name::size_slider,
                         velmar::control_name::speed_slider, velmar::control_name::source_field,
                         velmar::control_name::encrypt_button, velmar::control_name::decrypt_button,
                         velmar::control_name::cryptogram_field, velmar::control_name::key_field,
                         velmar::control_name::board}));
    }

    void author_image_opens_the_article() {
        auto* image = f->child<QLabel>(velmar::control_name::author_image);
        QCOMPARE(image->toolTip(), "Visit website en.wikipedia.org");
        QCOMPARE(image->cursor().shape(), Qt::PointingHandCursor);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        const QStringList before = f->state();
        QTest::mouseClick(image, Qt::LeftButton);
        // Comes before the checks: a failing one returns at once, and the handler registered for
        // the whole process would keep pointing at a local object that is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.opened,
                 QList<QUrl>{QUrl("https://en.wikipedia.org/wiki/Grille_(cryptography)")});
        QCOMPARE(f->state(), before);
    }

    void header_images_are_right_aligned_on_dark_grey_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("author credit") << velmar::control_name::author_image << QSize(150, 30);
        QTest::newRow("version") << velmar::control_name::version_image << QSize(105, 20);
    }
    void header_images_are_right_aligned_on_dark_grey() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage picture = f->child<QLabel>(name.toLatin1().constData())->pixmap().toImage();
        QCOMPARE(picture.size(), size);
        const QRgb grey = qRgb(37, 37, 37);
        QCOMPARE(picture.pixel(0, 0), grey);
        // Text only in the right part, starting near the top.
        int leftmost = size.width(), topmost = size.height();
        // Compares with the exact grey, so the faint edge pixels of smoothed letters count as
        // text. The two minima begin at the full width and height, so a picture with no text fails
        // the checks below.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != grey) {
                    leftmost = std::min(leftmost, x);
                    topmost = std::min(topmost, y);
                }
        QVERIFY2(leftmost > 20 && leftmost < size.width(), qPrintable(QString::number(leftmost)));
        QVERIFY2(topmost < 5, qPrintable(QString::number(topmost)));
        int rightmost = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != grey) rightmost = std::max(rightmost, x);
        // Columns run to 149 in the 150-pixel image, so a value of at least 147 leaves two blank
        // columns at most.
        QVERIFY2(rightmost >= size.width() - 3, qPrintable(QString::number(rightmost)));
    }

    // The credit in the 8-point dialog font leaves room below its two lines, and
    // at a device pixel ratio of 2 it is drawn in twice the pixels, not scaled.
    void author_credit_in_the_dialog_font_at_the_screen_resolution() {
        const QRgb grey = qRgb(37, 37, 37);
        // Indexed by the ratio itself, so element 0 stays unused. A default QRect is null, and
        // uniting it with the first text pixel gives that pixel, so no start value is needed.
        QRect extent[3];
        for (int ratio : {1, 2}) {
            const QPixmap picture = velmar::paint_header_image(
                QSize(150, 30), velmar::author_credit, QColor(99, 99, 99), ratio);
            QCOMPARE(picture.devicePixelRatio(), qreal(ratio));
            const QImage image = picture.toImage();
            QCOMPARE(image.size(), QSize(150, 30) * ratio);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != grey) extent[ratio] |= QRect(x, y, 1, 1);
        }
        // Two lines of 8 points (11 px a character) end well above the bottom;
        // the application font of 9 or 10 points nearly filled the picture.
        QVERIFY2(extent[1].bottom() <= 25, qPrintable(QString::number(extent[1].bottom())));
        QVERIFY2(extent[1].height() >= 18, qPrintable(QString::number(extent[1].height())));
        // The same text on a finer grid: about twice the pixels each way.
        QVERIFY2(
            std::abs(extent[2].height() - 2 * extent[1].height()) <= 3,
            qPrintable(QStringLiteral("%1 / %2").arg(extent[2].height()).arg(extent[1].height())));
        // Glyphs are fitted to the pixel grid, so the doubling isn't exact. A width of 100 has to
        // become 196 to 204.
        QVERIFY2(
            std::abs(extent[2].width() - 2 * extent[1].width()) <= 4,
            qPrintable(QStringLiteral("%1 / %2").arg(extent[2].width()).arg(extent[1].width())));
    }

private:
    // Empty outside the span from init to cleanup. The _data functions can't use it, because Qt
    // Test runs them before init.
    std::optional<WindowFixture> f;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
