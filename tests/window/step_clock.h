#pragma once

#include <QCoreApplication>
#include <functional>

#include "window/run_pacer.h"

// A pacer clock for window tests that never sleeps: each wait handles the
// pending events, then the time moves on by the wait's length. A hook runs at
// the K-th wait with a delay, where a test can look at a run or close the window.
class StepClock : public velmar::PacerClock {
public:
    qint64 now() override { return now_; }
    void handle_events_for(qint64 milliseconds) override {
        QCoreApplication::processEvents();
        now_ += milliseconds;
        if (++waits == at_wait && reached) reached();
    }
    void interrupt() override {}

    int waits = 0;
    int at_wait = 0;
    std::function<void()> reached;

private:
    qint64 now_ = 0;
};
