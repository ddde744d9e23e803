// How the workbench's window answers while a crack runs: a N = 15 crack on the window,
// offscreen, with a 0 ms timer counting the event loop's turns. The gaps between turns are
// what a user would feel as the window's lag. Printed as name=value lines.
//   workbench_latency [SECONDS] [THREADS]   (defaults: 10 s, 2 threads)
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <cstdint>
#include <cstdio>

#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "window/widgets/theme.h"
#include "workbench/window/window.h"

namespace {

// An English text through a random grille of size 15: 900 characters.
QString large_cryptogram() {
    const std::u16string sentence =
        u"it was the best of times it was the worst of times it was the age of wisdom it was "
        u"the age of foolishness it was the epoch of belief it was the epoch of incredulity ";
    std::u16string text;
    while (text.size() < 850)
        text += sentence;
    text.resize(850);
    velmar::Mt19937Random random(15);
    const velmar::analysis::Grille grille = velmar::analysis::random_grille(15, random);
    const std::u16string padded = velmar::analysis::padded_text(text, grille, random);
    return QString::fromStdU16String(velmar::analysis::encrypt(grille, {}, padded));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmar::apply_theme(app);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int threads = argc > 2 ? std::atoi(argv[2]) : 2;

    velmar::workbench::Window window;
    window.show();
    QCoreApplication::processEvents();
    window.findChild<QPlainTextEdit*>(QStringLiteral("cryptogram_edit"))
        ->setPlainText(large_cryptogram());
    window.findChild<QPushButton*>(QStringLiteral("use_cryptogram_button"))->click();
    window.findChild<QSpinBox*>(QStringLiteral("threads_spin"))->setValue(threads);

    // Running figures only: a vector of millions of gaps would stall the loop it measures
    // whenever it grows.
    double largest_gap = 0;
    double largest_gap_at = 0;
    // The largest gap once the crack has run half a second: the window's own repaint at the
    // start (every control enabled or disabled at once) is then behind it.
    double largest_later_gap = 0;
    double gap_sum = 0;
    std::uint64_t samples = 0;
    QElapsedTimer clock;
    double last = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const double gap = now - last;
        if (gap > largest_gap) {
            largest_gap = gap;
            largest_gap_at = now;
        }
        if (now > 500 && gap > largest_later_gap) largest_later_gap = gap;
        gap_sum += gap;
        ++samples;
        last = now;
    });
    int polls = 0;
    QObject::connect(&window, &velmar::workbench::Window::crack_progressed, [&] { ++polls; });
    QSignalSpy finished(&window, &velmar::workbench::Window::crack_finished);

    window.findChild<QPushButton*>(QStringLiteral("crack_button"))->click();
    clock.start();
    turn.start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), &window, [&] {
        window.findChild<QPushButton*>(QStringLiteral("stop_button"))->click();
    });
    const bool ended = finished.wait(static_cast<int>(seconds * 1000) + 120'000);
    turn.stop();
    if (!ended || samples == 0) {
        std::fprintf(stderr, "the crack did not end\n");
        return 1;
    }
    std::printf("max_event_gap_ms=%.2f\n", largest_gap);
    // When the largest gap ended, from the crack's start: near crack_seconds it is the end's
    // own work (the report taken, the readings judged, the view read back).
    std::printf("max_event_gap_at_s=%.3f\n", largest_gap_at / 1000);
    std::printf("max_event_gap_after_half_second_ms=%.2f\n", largest_later_gap);
    std::printf("mean_event_gap_ms=%.4f\n", gap_sum / static_cast<double>(samples));
    std::printf("samples=%llu\n", static_cast<unsigned long long>(samples));
    std::printf("progress_polls=%d\n", polls);
    std::printf("crack_seconds=%.2f\n", static_cast<double>(clock.elapsed()) / 1000);
    return 0;
}
