// Figures of the real window: what each animation step costs beyond its delay,
// how closely a run keeps its schedule, how fast the window answers during a
// run, and how much memory a large run takes. Each figure is printed as one
// line "name=value unit" at the end.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "window/control_names.h"
#include "window/main_window.h"
#include "window/widgets/theme.h"

namespace {

using velmar::Field;
using velmar::MainWindow;

struct Figure {
    std::string name;
    double value;
    const char* unit;
};

std::unique_ptr<MainWindow> shown_window(velmar::RandomSource& random) {
    auto window = std::make_unique<MainWindow>(&random);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

void prepare(MainWindow& window, int n, int speed) {
    window.findChild<QSlider*>(QString::fromLatin1(velmar::control_name::speed_slider))
        ->setValue(speed);
    window.set_table_width(n);
    window.set_text(Field::source, std::u16string(static_cast<std::size_t>(2 * n * n), u'x'));
}

// A command as the user gives it: the button's click runs it to its end.
void click(MainWindow& window, const char* button) {
    window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// Milliseconds of one Encrypt and one Decrypt command.
double encrypt_and_decrypt_ms(MainWindow& window) {
    QElapsedTimer clock;
    clock.start();
    click(window, velmar::control_name::encrypt_button);
    click(window, velmar::control_name::decrypt_button);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

long kilobytes_in_status(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ')[0].toLong();
    return -1;
}

void reset_peak_memory() {
    QFile clear_refs(QStringLiteral("/proc/self/clear_refs"));
    if (clear_refs.open(QIODevice::WriteOnly)) clear_refs.write("5");
}

// Posts an event every 10 ms and keeps the largest delay until it is handled.
class LatencyProbe : public QObject {
public:
    LatencyProbe() {
        clock_.start();
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            QCoreApplication::postEvent(this, new Posted(clock_.nsecsElapsed()));
        });
        timer_.start(10);
    }
    double largest_ms() const { return static_cast<double>(largest_ns_) / 1e6; }

protected:
    bool event(QEvent* event) override {
        if (event->type() != Posted::kind) return QObject::event(event);
        largest_ns_ =
            std::max(largest_ns_, clock_.nsecsElapsed() - static_cast<Posted*>(event)->at);
        return true;
    }

private:
    struct Posted : QEvent {
        static constexpr auto kind = static_cast<QEvent::Type>(QEvent::User + 1);
        explicit Posted(qint64 posted_at) : QEvent(kind), at(posted_at) {}
        qint64 at;
    };
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 largest_ns_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velmar::apply_theme(app);
    const std::string platform = QGuiApplication::platformName().toStdString();
    velmar::Mt19937Random random(2026);
    std::vector<Figure> figures;

    {  // Memory first, before other runs have raised the peak.
        auto window = shown_window(random);
        prepare(*window, 15, 100);
        QCoreApplication::processEvents();
        const long idle_kb = kilobytes_in_status("VmRSS:");
        reset_peak_memory();
        encrypt_and_decrypt_ms(*window);
        const long peak_kb = kilobytes_in_status("VmHWM:");
        figures.push_back({"idle_rss_mb_" + platform, static_cast<double>(idle_kb) / 1024.0, "MB"});
        figures.push_back(
            {"peak_rss_mb_n15_" + platform, static_cast<double>(peak_kb) / 1024.0, "MB"});
        figures.push_back(
            {"peak_above_idle_mb_n15", static_cast<double>(peak_kb - idle_kb) / 1024.0, "MB"});
    }

    for (int n : {5, 15}) {  // At speed 100 every delay is 0: the whole time is overhead.
        auto window = shown_window(random);
        prepare(*window, n, 100);
        encrypt_and_decrypt_ms(*window);  // warm up
        const int rounds = n == 5 ? 10 : 3;
        double total_ms = 0;
        for (int round = 0; round < rounds; ++round)
            total_ms += encrypt_and_decrypt_ms(*window);
        // Encryption: 5N² construction steps, 4 highlights, 4N² letters, 4N²
        // cryptogram cells; decryption: 4N² mask cells and 4N² letters.
        const double steps = 5.0 * n * n + 4 + 8.0 * n * n + 8.0 * n * n;
        figures.push_back({"overhead_per_step_ms_n" + std::to_string(n) + "_" + platform,
                           total_ms / rounds / steps, "ms"});
    }

    for (int n : {2, 5}) {  // Speed 93: D = 7 ms.
        auto window = shown_window(random);
        prepare(*window, n, 93);
        QElapsedTimer clock;
        clock.start();
        click(*window, velmar::control_name::encrypt_button);
        const double measured = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const double scheduled = 7.0 * (25 * n * n + 80) + 40.0 * n * n * 7;
        figures.push_back(
            {"schedule_ratio_n" + std::to_string(n) + "_" + platform, measured / scheduled, ""});
    }

    {  // Speed 1: steps of 495 ms and more; the run is ended by closing the window.
        auto window = shown_window(random);
        prepare(*window, 5, 1);
        LatencyProbe probe;
        QTimer::singleShot(4000, window.get(), [&] { window->close(); });
        click(*window, velmar::control_name::encrypt_button);
        figures.push_back({"event_latency_max_ms_speed1_" + platform, probe.largest_ms(), "ms"});
    }

    for (const Figure& figure : figures)
        std::printf("%s=%.4f%s%s\n", figure.name.c_str(), figure.value, figure.unit[0] ? " " : "",
                    figure.unit);
    return 0;
}
