// How long the workbench's window takes to show a long text, and whether it answers after it:
// the real window, offscreen (or on the display QT_QPA_PLATFORM names), opens each case and a
// 0 ms timer counts the event loop's turns. "Shown" is the end of the first paint of the
// cryptogram field, the board and the reading after the text was taken; the largest gap is
// looked for during the seconds after that, while the field's cursor blinks. Printed as
// name=value lines, one set per case and trial:
//   workbench_open_latency [TRIALS] [CASE...]   (defaults: 1 trial, every case)
// The cases, each as long as the window's caps allow:
//   text_random   a text file of 1,048,500 random capital letters (N = 15, 1165 blocks)
//   text_english  a text file of 1,048,500 capital letters of English, no spaces
//   work_file     a work file of about 990 KB: 990,000 letters and a valid key, saved by the
//                 window itself and opened in a fresh one
//   paste         270,000 letters pasted into the cryptogram field, then used
//   text_size_2   a text file of 1,048,560 letters, which only a board of size 2 fills: 65,535
//                 blocks in the block chooser
//   hole_click    after text_english, one click that opens a hole (the whole view read again)
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "window/widgets/theme.h"
#include "workbench/window/cryptogram_board.h"
#include "workbench/window/window.h"

namespace {

using velmar::workbench::Window;

constexpr std::size_t longest_text = 1'048'500;    // 1165 blocks of 900: within the 1 MiB cap
constexpr std::size_t work_letters = 990'000;      // 1100 blocks of 900
constexpr std::size_t pasted_letters = 270'000;    // 300 blocks of 900
constexpr std::size_t size_2_letters = 1'048'560;  // 65,535 blocks of 16

double seconds_since(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

std::string random_letters(std::size_t length) {
    velmar::Mt19937Random random(1859);
    std::string text(length, 'A');
    for (char& letter : text)
        letter = static_cast<char>('A' + random.uniform(26));
    return text;
}

std::string english_letters(std::size_t length) {
    const std::string sentence =
        "ITWASTHEBESTOFTIMESITWASTHEWORSTOFTIMESITWASTHEAGEOFWISDOMITWASTHEAGEOFFOOLISHNESS"
        "ITWASTHEEPOCHOFBELIEFITWASTHEEPOCHOFINCREDULITYITWASTHESEASONOFLIGHT";
    std::string text;
    text.reserve(length + sentence.size());
    while (text.size() < length)
        text += sentence;
    text.resize(length);
    return text;
}

// English through a random grille of size 15, as a cryptogram of `length` letters.
QString english_cryptogram(std::size_t length) {
    const std::string plain = english_letters(length);
    const std::u16string text(plain.begin(), plain.end());
    velmar::Mt19937Random random(15);
    const velmar::analysis::Grille grille = velmar::analysis::random_grille(15, random);
    return QString::fromStdU16String(velmar::analysis::encrypt(grille, {}, text));
}

bool write_file(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

// Ends of paint events on the watched widgets, on the window's own thread.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::vector<QWidget*> watched) : watched_(std::move(watched)) {
        for (QWidget* widget : watched_)
            widget->installEventFilter(this);
        painted_.assign(watched_.size(), false);
    }
    void reset() { std::fill(painted_.begin(), painted_.end(), false); }
    bool all_painted() const {
        return std::all_of(painted_.begin(), painted_.end(), [](bool p) { return p; });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The paint itself runs after this returns: its end is counted from the next
            // event the loop handles, which the caller's probe measures.
            for (std::size_t i = 0; i < watched_.size(); ++i)
                if (watched_[i] == object) painted_[i] = true;
        }
        return false;
    }

private:
    std::vector<QWidget*> watched_;
    std::vector<bool> painted_;
};

struct Figures {
    double call_s = 0;      // the call that takes the text, alone
    double shown_s = 0;     // until the field, the board and the reading were painted
    double max_gap_ms = 0;  // the event loop's largest wait in the seconds after that
    bool ok = false;
};

// Runs `take` on a shown window and measures as the header says; `expected_letters` checks
// that the text really was taken.
Figures measure(Window& window, const std::function<bool()>& take, std::size_t expected_letters,
                double watch_seconds) {
    auto* field = window.findChild<QPlainTextEdit*>(QStringLiteral("cryptogram_edit"));
    auto* board = window.findChild<QWidget*>(QStringLiteral("board_view"));
    auto* reading = window.findChild<QTextEdit*>(QStringLiteral("text_view"));
    PaintWatch watch({field->viewport(), static_cast<QAbstractScrollArea*>(board)->viewport(),
                      reading->viewport()});
    field->setFocus();
    QCoreApplication::processEvents();
    watch.reset();

    Figures figures;
    QElapsedTimer clock;
    clock.start();
    figures.ok = take();
    figures.call_s = seconds_since(clock);
    if (!figures.ok || window.session().cryptogram().size() != expected_letters) {
        std::fprintf(stderr, "the text was not taken (%zu letters)\n",
                     window.session().cryptogram().size());
        figures.ok = false;
        return figures;
    }
    // Every watched view is asked to paint again, as a change on screen would.
    field->viewport()->update();
    board->update();
    reading->viewport()->update();
    while (!watch.all_painted() && seconds_since(clock) < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    figures.shown_s = seconds_since(clock);

    double last = seconds_since(clock);
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const double now = seconds_since(clock);
        figures.max_gap_ms = std::max(figures.max_gap_ms, (now - last) * 1000);
        last = now;
    });
    turn.start();
    const double until = figures.shown_s + watch_seconds;
    while (seconds_since(clock) < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    turn.stop();
    return figures;
}

std::unique_ptr<Window> shown_window() {
    auto window = std::make_unique<Window>();
    window->set_unsaved_question([] { return QMessageBox::Discard; });
    window->resize(1280, 740);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window did not show");
    window->activateWindow();
    QCoreApplication::processEvents();
    return window;
}

void print(const char* name, int trial, const Figures& figures) {
    std::printf("%s_trial=%d\n", name, trial);
    std::printf("%s_call_s=%.3f\n", name, figures.call_s);
    std::printf("%s_shown_s=%.3f\n", name, figures.shown_s);
    std::printf("%s_max_event_gap_after_ms=%.2f\n", name, figures.max_gap_ms);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmar::apply_theme(app);
    const int trials = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 1;
    QStringList cases;
    for (int i = 2; i < argc; ++i)
        cases << QString::fromLocal8Bit(argv[i]);
    if (cases.isEmpty())
        cases = {QStringLiteral("text_random"), QStringLiteral("text_english"),
                 QStringLiteral("work_file"),   QStringLiteral("paste"),
                 QStringLiteral("text_size_2"), QStringLiteral("hole_click")};
    const double watch_seconds = 3.0;

    QTemporaryDir folder;
    const QString random_path = folder.filePath(QStringLiteral("random.txt"));
    const QString english_path = folder.filePath(QStringLiteral("english.txt"));
    const QString size_2_path = folder.filePath(QStringLiteral("size-2.txt"));
    const QString work_path = folder.filePath(QStringLiteral("long.vgw"));
    if (!write_file(random_path, random_letters(longest_text)) ||
        !write_file(english_path, english_letters(longest_text)) ||
        !write_file(size_2_path, random_letters(size_2_letters))) {
        std::fprintf(stderr, "cannot write the texts\n");
        return 1;
    }
    {
        // The work file: a long cryptogram with a valid key, saved by the window.
        const auto window = shown_window();
        window->findChild<QPlainTextEdit*>(QStringLiteral("cryptogram_edit"))
            ->setPlainText(english_cryptogram(work_letters));
        window->findChild<QPushButton*>(QStringLiteral("use_cryptogram_button"))->click();
        velmar::Mt19937Random random(15);
        const auto key = velmar::analysis::random_grille(15, random);
        QString bits;
        for (int cell = 0; cell < key.cell_count(); ++cell)
            bits += key.is_hole(cell) ? QLatin1Char('1') : QLatin1Char('0');
        window->findChild<QLineEdit*>(QStringLiteral("key_edit"))->setText(bits);
        window->findChild<QPushButton*>(QStringLiteral("apply_key_button"))->click();
        if (!window->save_work_file(work_path)) {
            std::fprintf(stderr, "cannot save the work file\n");
            return 1;
        }
        std::printf("work_file_bytes=%lld\n", static_cast<long long>(QFile(work_path).size()));
    }
    const QString pasted = english_cryptogram(pasted_letters);

    for (int trial = 1; trial <= trials; ++trial) {
        for (const QString& name : cases) {
            const auto window = shown_window();
            Figures figures;
            if (name == QLatin1String("text_random")) {
                figures = measure(
                    *window, [&] { return window->open_text_file(random_path); }, longest_text,
                    watch_seconds);
            } else if (name == QLatin1String("text_english")) {
                figures = measure(
                    *window, [&] { return window->open_text_file(english_path); }, longest_text,
                    watch_seconds);
            } else if (name == QLatin1String("text_size_2")) {
                figures = measure(
                    *window, [&] { return window->open_text_file(size_2_path); }, size_2_letters,
                    watch_seconds);
            } else if (name == QLatin1String("work_file")) {
                figures = measure(
                    *window, [&] { return window->open_work_file(work_path); }, work_letters,
                    watch_seconds);
            } else if (name == QLatin1String("paste")) {
                // The paste alone first: the field must answer before the text is used.
                auto* field = window->findChild<QPlainTextEdit*>(QStringLiteral("cryptogram_edit"));
                QGuiApplication::clipboard()->setText(pasted);
                QElapsedTimer clock;
                clock.start();
                field->paste();
                field->viewport()->repaint();
                std::printf("paste_into_field_s=%.3f\n", seconds_since(clock));
                figures = measure(
                    *window,
                    [&] {
                        window->findChild<QPushButton*>(QStringLiteral("use_cryptogram_button"))
                            ->click();
                        return true;
                    },
                    pasted_letters, watch_seconds);
            } else if (name == QLatin1String("hole_click")) {
                if (!window->open_text_file(english_path)) return 1;
                QCoreApplication::processEvents();
                auto* view = window->findChild<QAbstractItemView*>(QStringLiteral("board_view"));
                figures = measure(
                    *window,
                    [&] {
                        const QRect cell = view->visualRect(window->board().index(0, 0));
                        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                          cell.center());
                        return window->session().grille().hole_count() == 1;
                    },
                    longest_text, watch_seconds);
            } else {
                std::fprintf(stderr, "no case named %s\n", qPrintable(name));
                return 2;
            }
            if (!figures.ok) return 1;
            print(qPrintable(name), trial, figures);
        }
    }
    return 0;
}
