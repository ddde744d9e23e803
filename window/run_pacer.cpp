#include "window/run_pacer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace velmar {

void EventLoopClock::handle_events_for(qint64 milliseconds) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(milliseconds));
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void EventLoopClock::interrupt() {
    if (loop_) loop_->quit();
}

RunPacer::RunPacer(PacerClock* clock)
    : own_clock_(clock ? nullptr : std::make_unique<EventLoopClock>()),
      clock_(clock ? *clock : *own_clock_) {}

void RunPacer::start() {
    stopping_ = false;
    started_ = true;
    deadline_ = clock_.now();
}

void RunPacer::stop() {
    stopping_ = true;
    clock_.interrupt();
}

bool RunPacer::wait(int milliseconds) {
    if (stopping_) return false;
    if (!started_) start();
    const qint64 now = clock_.now();
    // What the last step overran its deadline by is taken off this wait; a lag
    // longer than this step's delay is dropped, and the schedule starts anew
    // at the present.
    deadline_ = std::max(deadline_ + std::max(milliseconds, 0), now);
    const qint64 remaining = deadline_ - now;
    if (remaining <= 0)
        QCoreApplication::processEvents();
    else
        clock_.handle_events_for(remaining);
    return !stopping_;
}

}  // namespace velmar
