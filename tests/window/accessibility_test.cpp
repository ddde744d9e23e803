// What a screen reader finds in the window, read through QAccessible: every
// control's interface with its role, name and description, the board's cells
// with their text and position, and the warning box as an alert with its text.
#include <QAccessible>
#include <QMessageBox>
#include <QTest>

#include "engine/version.h"
#include "tests/window/window_fixture.h"
#include "window/control_names.h"

namespace {

// Callers use the result without a null check, because qFatal ends the whole test process when Qt
// offers no interface. Qt's accessibility cache owns the interface, so nobody here deletes it.
QAccessibleInterface* interface_of(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) qFatal("no accessible interface");
    return interface;
}

QString name_of(QObject* object) {
    return interface_of(object)->text(QAccessible::Name);
}

}  // namespace

// Every test builds its own WindowFixture, so no test sees texts, settings or a board left by
// another and their order does not matter.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void control_has_role_and_name_data();
    void control_has_role_and_name();
    void every_control_is_named();
    void counter_name_follows_its_text();
    void board_cells_expose_text_and_position();
    void warning_box_is_read_out_with_its_text();
};

// The expected names are those of a freshly built window, before anything is typed or moved. The
// control's object name doubles as the row's tag, so a failure names the control.
void AccessibilityTest::control_has_role_and_name_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");
    // The role travels as an int because that is the type of its column; control_has_role_and_name
    // casts the actual role the same way before comparing.
    const auto row = [](const char* object, QAccessible::Role role, const char* name,
                        bool described) {
        QTest::newRow(object) << QString::fromLatin1(object) << int(role) << QString::fromUtf8(name)
                              << described;
    };
    row(velmar::control_name::size_slider, QAccessible::Slider, "Size of the little grilles", true);
    row(velmar::control_name::speed_slider, QAccessible::Slider, "Animation speed", true);
    row(velmar::control_name::source_field, QAccessible::EditableText, "Source text", true);
    row(velmar::control_name::key_field, QAccessible::EditableText, "Key for cryptogram", true);
    row(velmar::control_name::cryptogram_field, QAccessible::EditableText,
        "Cryptogram/Encrypted text", true);
    row(velmar::control_name::encrypt_button, QAccessible::Button, "Encrypt", true);
    row(velmar::control_name::decrypt_button, QAccessible::Button, "Decrypt", true);
    row(velmar::control_name::board, QAccessible::Table, "Board", true);
    // A label's name includes its counter, so the label rows also fix the starting values. Size 5
    // gives 4·5² = 100 cells, which is the 100 in "0 of 100" below.
    row(velmar::control_name::size_label, QAccessible::StaticText, "Size of the little grilles (5)",
        true);
    row(velmar::control_name::speed_label, QAccessible::StaticText, "Animation speed (93)", true);
    row(velmar::control_name::source_label, QAccessible::StaticText, "Source text (0 of 100)",
        true);
    row(velmar::control_name::key_label, QAccessible::StaticText, "Key for cryptogram (0)", true);
    row(velmar::control_name::cryptogram_label, QAccessible::StaticText,
        "Cryptogram/Encrypted text (0)", true);
    row(velmar::control_name::author_image, QAccessible::Graphic,
        "Turning grille cipher, en.wikipedia.org", true);
    // The name holds the configured major number, whatever it is;
    // version_name_test shows that it is read, not written in.
    const QByteArray version_name =
        QStringLiteral("Version %1").arg(velmar::program_version_major).toUtf8();
    // The byte array outlives this call and row copies the characters, so passing the bare pointer
    // is fine. The last argument is false: this image must have an empty description.
    row(velmar::control_name::version_image, QAccessible::Graphic, version_name.constData(), false);
}

void AccessibilityTest::control_has_role_and_name() {
    QFETCH(QString, object);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, described);
    WindowFixture fixture;
    QAccessibleInterface* interface =
        interface_of(fixture.child<QWidget>(object.toLatin1().constData()));
    QCOMPARE(int(interface->role()), role);
    QCOMPARE(interface->text(QAccessible::Name), name);
    // Only the presence of a description is checked, not its wording: with described true,
    // isEmpty() has to be false.
    QCOMPARE(interface->text(QAccessible::Description).isEmpty(), !described);
}

void AccessibilityTest::every_control_is_named() {
    WindowFixture fixture;
    QAccessibleInterface* window = interface_of(fixture.window.get());
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Velmar grille"));
    // Without a lower bound the loop below would pass on a window that exposes no children at all.
    // Only direct children are visited, not what lies inside them.
    QVERIFY(window->childCount() >= 16);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(),
                 qPrintable(child->object()->objectName() + QStringLiteral(" has no name")));
    }
}

void AccessibilityTest::counter_name_follows_its_text() {
    WindowFixture fixture;
    // The typed text moves the counter from 0 to 3, while the limit stays at 100 because the size
    // is still 5. The name is queried after the change, so a name fixed when the window was built
    // would fail.
    QTest::keyClicks(fixture.source(), QStringLiteral("abc"));
    QCOMPARE(name_of(fixture.child<QLabel>(velmar::control_name::source_label)),
             QStringLiteral("Source text (3 of 100)"));
    fixture.size_slider()->setValue(2);
    QCOMPARE(name_of(fixture.child<QLabel>(velmar::control_name::size_label)),
             QStringLiteral("Size of the little grilles (2)"));
}

void AccessibilityTest::board_cells_expose_text_and_position() {
    // A decryption leaves covered cells, and letters in the holes of the last
    // position.
    WindowFixture fixture;
    // A higher speed shortens the animation. The result is compared straight after the click, so
    // the run has to be over when click returns.
    fixture.speed_slider()->setValue(100);
    // The holes are cells 2, 5, 8 and 15, counted row by row from 0, where the cryptogram holds A,
    // B, C and D. A clockwise turn moves them to 1, 6, 11 and 12, which read EFGH. The last
    // position uncovers 3, 4, 9 and 14 and reads MNOP.
    fixture.key()->set_crlf_text(QStringLiteral("0010010010000001"));
    fixture.cryptogram()->set_crlf_text(QStringLiteral("IEAMNBFJCOKGHLPD"));
    fixture.click(velmar::control_name::decrypt_button);
    QCOMPARE(fixture.source()->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));

    QAccessibleTableInterface* table = interface_of(fixture.board_view())->tableInterface();
    QVERIFY(table);
    // The key's 16 characters make a grille of size 2, hence 4 rows and 4 columns, although the
    // window started at size 5.
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), 4);
    const QAbstractItemModel* model = fixture.board_view()->model();
    int covered = 0;
    int letters = 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            QVERIFY(cell);
            const QString shown = model->index(row, column).data().toString();
            // The model's own text decides what to expect: a masked cell must be read as a word
            // instead of its mask character, and an open cell as the letter it shows.
            const QString expected =
                velmar::is_masked(velmar::to_u16string(shown)) ? QStringLiteral("covered") : shown;
            QCOMPARE(cell->text(QAccessible::Name), expected);
            covered += expected == QStringLiteral("covered");
            // "covered" has seven characters, so a covered cell never counts as a letter here.
            letters += expected.size() == 1;
            // The spoken position counts from 1 and the table interface from 0: the top left cell
            // is "row 1, column 1" but has indexes 0 and 0.
            QCOMPARE(cell->text(QAccessible::Description),
                     QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1));
            QAccessibleTableCellInterface* position = cell->tableCellInterface();
            QVERIFY(position);
            QCOMPARE(position->rowIndex(), row);
            QCOMPARE(position->columnIndex(), column);
        }
    // The totals show that the loop met both kinds of cell: a size 2 grille has 4 holes among 16
    // cells, which leaves 12 covered.
    QCOMPARE(covered, 12);
    QCOMPARE(letters, 4);

    // An empty cell says so instead of nothing.
    fixture.window->table_block().set_cell(0, 0, u"");
    // The table interface obtained earlier is reused on purpose of the check: the cell's name must
    // follow a change made after the interface was fetched.
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("empty"));
}

void AccessibilityTest::warning_box_is_read_out_with_its_text() {
    // The box is what show_warning shows. Qt announces it with an Alert event
    // when it is shown; the offscreen platform has no accessibility bridge to
    // receive that, so this reads what the announcement is made of.
    WindowFixture fixture;
    const QString text = QStringLiteral("Error! \u00ABSource text\u00BB has 3 characters.\rSecond");
    // Being declared after the fixture, the box is destroyed before the window it was made for.
    auto box = velmar::make_message_box(fixture.window.get(), {velmar::ShownMessage::Kind::warning,
                                                               QStringLiteral("Warning"), text});
    // Unlike exec, show returns at once, so the test can inspect the open box without a nested
    // event loop waiting for an answer.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    QAccessibleInterface* interface = interface_of(box.get());
    QCOMPARE(interface->role(), QAccessible::AlertMessage);
    QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("Warning"));
    // The whole message must come back unchanged as the value, the carriage return between its two
    // lines included.
    QCOMPARE(interface->text(QAccessible::Value), text);
    QStringList buttons;
    // QMessageBox keeps its buttons inside a button box, so the search covers the children and
    // also their children.
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface* child = interface->child(i);
        if (child->role() == QAccessible::Button) buttons << child->text(QAccessible::Name);
        for (int j = 0; j < child->childCount(); ++j)
            if (child->child(j)->role() == QAccessible::Button)
                buttons << child->child(j)->text(QAccessible::Name);
    }
    // Comparing whole lists demands exactly one button; a second one would fail even if OK were
    // present.
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
