// Every control can be found by its object name and is read out by an accessible name.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "tests/workbench_window/workbench_fixture.h"

namespace {

// Qt's own parts of a control (a spin box's line edit, a combo box's list) are the control's.
bool is_part_of_a_control(const QWidget* widget) {
    // Qt starts the names of its inner widgets with qt_, such as the viewport of a scroll area.
    // This catches parts whose ancestors are none of the three kinds below.
    if (widget->objectName().startsWith(QLatin1String("qt_"))) return true;
    // The walk starts at the parent, so a combo box is not taken for its own part, and goes on
    // past it, since a combo box's list sits in a popup frame between the two.
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up))
            return true;
    return false;
}

bool is_control(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void every_control_has_its_names() {
        WorkbenchFixture fixture;
        int controls = 0;
        for (QWidget* widget : fixture.window->findChildren<QWidget*>()) {
            // A spin box's line edit passes the first test and is dropped by the second.
            if (!is_control(widget) || is_part_of_a_control(widget)) continue;
            ++controls;
            // The object name is checked first because a failure of the next check reports the
            // widget by it. Here only the class name is sure to exist.
            QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        // Without a lower bound the loop would also pass on a window where no control was found.
        QVERIFY(controls > 20);
    }

    void the_actions_have_names_and_the_usual_shortcuts() {
        WorkbenchFixture fixture;
        const std::pair<const char*, QKeySequence::StandardKey> actions[] = {
            {"undo_action", QKeySequence::Undo},
            {"redo_action", QKeySequence::Redo},
            {"save_work_action", QKeySequence::Save},
            {"open_work_action", QKeySequence::Open},
            {"print_action", QKeySequence::Print}};
        // QKeySequence(key) is the platform's first binding for that key, and shortcut() the
        // action's first.
        for (const auto& [name, key] : actions)
            QCOMPARE(fixture.find<QAction>(name)->shortcut(), QKeySequence(key));
        for (const char* name : {"copy_key_action", "copy_text_action", "copy_report_action",
                                 "open_text_action", "quit_action"})
            QVERIFY(!fixture.find<QAction>(name)->text().isEmpty());
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
