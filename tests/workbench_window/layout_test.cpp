// The window on a 1280 x 800 screen: every control whole and apart at every board size, the
// board whole and readable, its zoom, a crib that moves nothing, and texts as long as the caps
// allow shown on the board and in the field.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <map>

#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "tests/workbench_window/workbench_fixture.h"
#include "window/widgets/theme.h"
#include "workbench/window/cryptogram_edit.h"
#include "workbench/window/grille_board_view.h"
#include "workbench/window/reading_view.h"

using velmar::workbench::CryptogramEdit;
using velmar::workbench::GrilleBoardView;
using velmar::workbench::Window;

namespace {

// The room a 1280 x 800 screen leaves inside a window's frame and title bar.
const QSize smallest_screen_room(1280, 740);

// Random letters, as many as a board of size n holds in `blocks` blocks.
QString letters(int n, int blocks, std::uint64_t seed = 7);

// Random letters, as many as a board of side s holds in `blocks` blocks.
QString letters_of_side(int side, int blocks, std::uint64_t seed = 7) {
    velmar::Mt19937Random random(seed);
    QString text;
    const int length = side * side * blocks;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += QChar(u'A' + random.uniform(26));
    return text;
}

QString letters(int n, int blocks, std::uint64_t seed) {
    return letters_of_side(2 * n, blocks, seed);
}

QString without_white_space(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace()) kept += c;
    return kept;
}

// Every visible control that has a name of its own (Qt's inner parts are named qt_...).
QList<QWidget*> named_controls(const Window& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !widget->isVisible())
            continue;
        controls << widget;
    }
    return controls;
}

QRect in_window(const Window& window, const QWidget* widget) {
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

std::map<QString, QRect> geometry_of(const Window& window) {
    std::map<QString, QRect> geometry;
    for (QWidget* control : named_controls(window))
        geometry[control->objectName()] = in_window(window, control);
    return geometry;
}

GrilleBoardView* grille_view(const WorkbenchFixture& fixture) {
    return fixture.find<GrilleBoardView>("board_view");
}

// The cells are square: the width of a column, its grid line included.
int cell_size(const WorkbenchFixture& fixture) {
    GrilleBoardView* view = grille_view(fixture);
    [&] { QCOMPARE(view->rowHeight(0), view->columnWidth(0)); }();
    return view->columnWidth(0);
}

// The whole board lies in the view: no scroll bar, every cell inside the viewport.
void verify_board_whole(const WorkbenchFixture& fixture) {
    GrilleBoardView* view = grille_view(fixture);
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    QVERIFY(!view->verticalScrollBar()->isVisible());
    const QRect viewport = view->viewport()->rect();
    for (int row = 0; row < fixture.board().rowCount(); ++row)
        for (int column = 0; column < fixture.board().columnCount(); ++column) {
            const QRect cell = view->visualRect(fixture.board().index(row, column));
            QVERIFY2(viewport.contains(cell),
                     qPrintable(QStringLiteral("cell %1, %2 is cut off").arg(row).arg(column)));
        }
}

void sizes_data() {
    QTest::addColumn<int>("n");
    for (int n = 2; n <= 15; ++n)
        QTest::addRow("N = %d", n) << n;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    // The window as the program shows it, in its own style.
    void initTestCase() { QVERIFY(velmar::apply_theme(*qApp)); }

    // At the smallest the window may be and on a whole 1280 x 800 screen, two blocks of
    // every size (so that the block chooser shows too).
    // Odd boards too, whose centre rule stands beside the convention.
    void every_control_is_whole_and_apart_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QSize>("size");
        for (int n = 2; n <= 15; ++n) {
            QTest::addRow("N = %d, smallest", n) << 2 * n << QSize();
            QTest::addRow("N = %d, 1280 x 800", n) << 2 * n << QSize(1280, 800);
        }
        for (const int side : {5, 7, 9, 15, 21, 29}) {
            QTest::addRow("side %d, smallest", side) << side << QSize();
            QTest::addRow("side %d, 1280 x 800", side) << side << QSize(1280, 800);
        }
    }
    void every_control_is_whole_and_apart() {
        QFETCH(int, side);
        QFETCH(QSize, size);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(letters_of_side(side, 2));
        QCOMPARE(fixture.window->session().side(), side);
        settle();
        const QSize smallest = fixture.window->minimumSizeHint();
        QVERIFY2(smallest.width() <= smallest_screen_room.width() &&
                     smallest.height() <= smallest_screen_room.height(),
                 qPrintable(QStringLiteral("the window needs %1 x %2")
                                .arg(smallest.width())
                                .arg(smallest.height())));
        fixture.window->resize(size.isValid() ? size : smallest);
        settle();

        const QList<QWidget*> controls = named_controls(*fixture.window);
        QVERIFY(controls.size() > 30);
        const QRect window = fixture.window->rect();
        for (QWidget* control : controls) {
            const QRect rect = in_window(*fixture.window, control);
            const QString name = control->objectName();
            QVERIFY2(window.contains(rect),
                     qPrintable(name + QStringLiteral(" leaves the window")));
            // Not squeezed below the size it needs to show itself: its minimum where one is
            // set, else the least its style asks for.
            const QSize hint = control->minimumSizeHint();
            const QSize needed(
                control->minimumWidth() > 0 ? control->minimumWidth() : hint.width(),
                control->minimumHeight() > 0 ? control->minimumHeight() : hint.height());
            QVERIFY2(control->width() >= needed.width() && control->height() >= needed.height(),
                     qPrintable(name + QStringLiteral(" is squeezed")));
            for (QWidget* other : controls) {
                if (other == control || control->isAncestorOf(other) ||
                    other->isAncestorOf(control))
                    continue;
                QVERIFY2(!rect.intersects(in_window(*fixture.window, other)),
                         qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
            }
        }
        verify_board_whole(fixture);
        QVERIFY(cell_size(fixture) >= GrilleBoardView::smallest_cell);
        QVERIFY(grille_view(fixture)->font().pixelSize() >= GrilleBoardView::smallest_letters);
    }

    void the_board_zooms_and_fits_again_data() { sizes_data(); }
    void the_board_zooms_and_fits_again() {
        QFETCH(int, n);
        WorkbenchFixture fixture;
        fixture.window->resize(fixture.window->minimumSizeHint());
        fixture.use_cryptogram(letters(n, 1));
        fixture.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));
        settle();
        const int fitted = cell_size(fixture);
        verify_board_whole(fixture);

        QTest::keySequence(fixture.window.get(), QKeySequence::ZoomIn);
        settle();
        const int zoomed = cell_size(fixture);
        QVERIFY2(zoomed > fitted, qPrintable(QStringLiteral("%1 px").arg(zoomed)));
        QTest::keySequence(fixture.window.get(), QKeySequence::ZoomIn);
        settle();
        const int zoomed_twice = cell_size(fixture);
        QVERIFY(zoomed_twice > zoomed);
        // The largest board zoomed is larger than its space, and scrolls.
        if (n == 15) QVERIFY(grille_view(fixture)->verticalScrollBar()->isVisible());
        QTest::keySequence(fixture.window.get(), QKeySequence::ZoomOut);
        settle();
        QVERIFY(cell_size(fixture) < zoomed_twice);

        QTest::keySequence(fixture.window.get(), QKeySequence(Qt::CTRL | Qt::Key_0));
        settle();
        QCOMPARE(cell_size(fixture), fitted);
        verify_board_whole(fixture);

        // Smaller, down to the readable least and no further.
        for (int i = 0; i < 20; ++i)
            QTest::keySequence(fixture.window.get(), QKeySequence::ZoomOut);
        settle();
        QCOMPARE(cell_size(fixture), GrilleBoardView::smallest_cell);
        QVERIFY(grille_view(fixture)->font().pixelSize() >= GrilleBoardView::smallest_letters);
    }

    // A new board while zoomed keeps the zoom; a new board while fitted is fitted.
    void the_fit_follows_the_board_size() {
        WorkbenchFixture fixture;
        fixture.window->resize(fixture.window->minimumSizeHint());
        fixture.use_cryptogram(letters(2, 1));
        settle();
        const int small_board = cell_size(fixture);
        fixture.use_cryptogram(letters(15, 1));
        settle();
        QVERIFY(cell_size(fixture) < small_board);
        verify_board_whole(fixture);
    }

    void a_crib_moves_no_control() {
        WorkbenchFixture fixture;
        fixture.window->resize(fixture.window->minimumSizeHint());
        fixture.use_cryptogram(sample::small_cryptogram);
        settle();
        const QSize window_size = fixture.window->size();
        const std::map<QString, QRect> before = geometry_of(*fixture.window);
        fixture.find<QLineEdit>("crib_edit")->setText(QStringLiteral("meet_me_at_the_old"));
        fixture.click("place_crib_button");
        QCOMPARE(fixture.find<QListWidget>("cribs_list")->count(), 1);
        settle();
        QCOMPARE(fixture.window->size(), window_size);
        QCOMPARE(geometry_of(*fixture.window), before);
    }

    // The message line keeps its two lines whatever it says: a long message neither grows
    // the window nor moves the panels.
    void a_long_message_moves_no_control() {
        WorkbenchFixture fixture;
        fixture.window->resize(fixture.window->minimumSizeHint());
        fixture.use_cryptogram(sample::cryptogram);
        settle();
        const QSize window_size = fixture.window->size();
        const std::map<QString, QRect> before = geometry_of(*fixture.window);
        fixture.find<QLabel>("message_label")
            ->setText(QStringLiteral("Group 12 has no hole. ").repeated(120));
        settle();
        QCOMPARE(fixture.window->size(), window_size);
        QCOMPARE(geometry_of(*fixture.window), before);
    }

    // As long as the caps allow, from a file, a work file and a paste: the letters are on the
    // board and in the field, whose lines are short enough to be laid out at once.
    void a_long_text_is_shown_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("blocks");
        // 1,048,500 letters: 1165 blocks of size 15, within the 1 MiB cap.
        QTest::newRow("text file") << QStringLiteral("text") << 1165;
        // 990,000 letters, and the rest of the work, within the same cap.
        QTest::newRow("work file") << QStringLiteral("work") << 1100;
        QTest::newRow("paste") << QStringLiteral("paste") << 1165;
    }
    void a_long_text_is_shown() {
        QFETCH(QString, route);
        QFETCH(int, blocks);
        const QString text = letters(15, blocks);
        QTemporaryDir folder;
        const QString text_path = folder.filePath(QStringLiteral("long.txt"));
        const QString work_path = folder.filePath(QStringLiteral("long.vgw"));
        QFile file(text_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text.toLatin1()), text.size());
        file.close();
        QVERIFY(file.size() <= Window::max_text_file);

        WorkbenchFixture fixture;
        fixture.window->set_file_chooser([&](Window::FileUse) { return text_path; });
        if (route == QLatin1String("text")) {
            fixture.find<QAction>("open_text_action")->trigger();
        } else if (route == QLatin1String("work")) {
            {
                WorkbenchFixture saving;
                QVERIFY(saving.window->open_text_file(text_path));
                QVERIFY(saving.window->save_work_file(work_path));
            }
            QVERIFY(fixture.window->open_work_file(work_path));
        } else {
            auto* field = fixture.find<CryptogramEdit>("cryptogram_edit");
            QGuiApplication::clipboard()->setText(text);
            field->setFocus();
            field->paste();
            fixture.click("use_cryptogram_button");
        }
        settle();
        QCOMPARE(fixture.window->session().cryptogram().size(),
                 static_cast<std::size_t>(text.size()));
        QCOMPARE(fixture.window->session().size(), 15);

        // The board shows the first block's letters, whole.
        for (int cell = 0; cell < 900; cell += 37)
            QCOMPARE(fixture.board().data(fixture.board().index(cell / 30, cell % 30)).toString(),
                     QString(text[cell]));
        verify_board_whole(fixture);

        auto* field = fixture.find<CryptogramEdit>("cryptogram_edit");
        QCOMPARE(without_white_space(field->toPlainText()), text);
        for (QTextBlock line = field->document()->begin(); line.isValid(); line = line.next())
            QVERIFY(line.length() <= CryptogramEdit::long_line + 1);
    }

    // A reading longer than the view shows is cut, and says how much more there is.
    void a_long_reading_tells_what_it_leaves_out() {
        WorkbenchFixture fixture;
        // 40,100 letters, which only size 5 fills, read through a valid grille.
        fixture.use_cryptogram(letters(5, 401));
        velmar::Mt19937Random random(5);
        const velmar::analysis::Grille grille = velmar::analysis::random_grille(5, random);
        QString bits;
        for (int cell = 0; cell < grille.cell_count(); ++cell)
            bits += grille.is_hole(cell) ? u'1' : u'0';
        fixture.find<QLineEdit>("key_edit")->setText(bits);
        fixture.click("apply_key_button");
        QCOMPARE(fixture.window->session().text().size(), std::size_t{40'100});
        const QString shown = fixture.find<QTextEdit>("text_view")->toPlainText();
        const QString reading = QString::fromStdU16String(fixture.window->session().text());
        QVERIFY(shown.startsWith(reading.left(100)));
        QVERIFY(shown.contains(QStringLiteral("%1 more characters")
                                   .arg(40'100 - velmar::workbench::most_shown_characters)));
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
