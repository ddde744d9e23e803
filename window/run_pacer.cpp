#include "run_pacer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace velmar {

namespace {
// A run that has fallen this far behind its schedule (the machine was busy or
// suspended) starts a new schedule rather than rushing through the steps it lost.
constexpr qint64 largest_lag_ms = 1000;
}  // namespace

void RunPacer::start() {
    stopping_ = false;
    deadline_ = 0;
    clock_.start();
}

void RunPacer::stop() {
    stopping_ = true;
    if (loop_) loop_->quit();
}

bool RunPacer::wait(int milliseconds) {
    if (stopping_) return false;
    if (!clock_.isValid()) start();
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return !stopping_;
    }
    deadline_ += milliseconds;
    const qint64 now = clock_.elapsed();
    if (now - deadline_ > largest_lag_ms) deadline_ = now;
    const qint64 remaining = deadline_ - now;
    if (remaining <= 0) {
        QCoreApplication::processEvents();
        return !stopping_;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(remaining));
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    return !stopping_;
}

}  // namespace velmar
