// The dark theme, and the error box when its resource is missing.
#include "window/widgets/theme.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QTest>
#include <vector>

#include "window/widgets/message_box.h"

// Loads the theme into the one QApplication of the process and checks its palette and style sheet,
// both for a good load and for a missing resource. Messages raised on the way land in a vector
// through a hook, so a test can count and read them. The look outlives each slot, and Qt Test runs
// slots in declaration order, so the order here matters.
class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row too, so a row sees only its own messages.
    void init() {
        shown.clear();
        velmar::set_message_hook([this](const velmar::ShownMessage& m) { shown.push_back(m); });
    }
    // The installed lambda holds a raw this; the empty hook drops it.
    void cleanup() { velmar::set_message_hook({}); }

    // First, while the look is still Qt's own.
    void missing_resource_shows_the_error_and_keeps_the_default_look() {
        const QColor window_before = QApplication::palette().color(QPalette::Window);
        QVERIFY(!velmar::apply_theme(*qApp, QStringLiteral(":/velmar/no-such-style.qss")));
        // A failed QCOMPARE returns from the slot, so shown[0] below is not read when the vector
        // is empty.
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].kind, velmar::ShownMessage::Kind::error);
        QCOMPARE(shown[0].caption, "Error");
        QCOMPARE(shown[0].text, "Style 'Aqua Graphite' not found");
        QCOMPARE(QApplication::palette().color(QPalette::Window), window_before);
        QCOMPARE(qApp->styleSheet(), QString());
    }

    void error_box_has_one_close_button() {
        const auto box = velmar::make_message_box(
            nullptr,
            {velmar::ShownMessage::Kind::error, "Error", "Style 'Aqua Graphite' not found"});
        QCOMPARE(box->windowTitle(), "Error");
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::Close);
    }

    void palette_follows_the_style_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("colour");
        // Kept as int because QFETCH needs the exact type of the column; the test casts back to
        // the enums.
        const int active = QPalette::Active, disabled = QPalette::Disabled;
        QTest::newRow("window") << active << int(QPalette::Window) << QColor(37, 37, 37);
        QTest::newRow("button face") << active << int(QPalette::Button) << QColor(37, 37, 37);
        QTest::newRow("window text")
            << active << int(QPalette::WindowText) << QColor(234, 234, 234);
        QTest::newRow("field text") << active << int(QPalette::Text) << QColor(234, 234, 234);
        // The same role is 234 in the active group, so one colour set for both groups fails here.
        QTest::newRow("disabled text") << disabled << int(QPalette::Text) << QColor(147, 147, 147);
        QTest::newRow("field background") << active << int(QPalette::Base) << QColor(17, 17, 17);
        QTest::newRow("highlight") << active << int(QPalette::Highlight) << QColor(10, 139, 204);
        QTest::newRow("tooltip") << active << int(QPalette::ToolTipBase) << QColor(67, 67, 67);
    }
    void palette_follows_the_style() {
        QFETCH(int, group);
        QFETCH(int, role);
        QFETCH(QColor, colour);
        // Runs once per row, so later rows apply the theme over itself.
        QVERIFY(velmar::apply_theme(*qApp));
        QVERIFY(shown.empty());
        QCOMPARE(QApplication::palette().color(static_cast<QPalette::ColorGroup>(group),
                                               static_cast<QPalette::ColorRole>(role)),
                 colour);
        QVERIFY(qApp->styleSheet().contains("QPushButton:disabled"));
    }

private:
    std::vector<velmar::ShownMessage> shown;
};

// Palettes and style sheets need a QApplication, which this macro creates.
QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
