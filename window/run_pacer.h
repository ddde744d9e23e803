#pragma once

#include <QElapsedTimer>

class QEventLoop;

namespace velmar {

// The waits of one run. Each wait handles window events for its whole length,
// in a nested event loop ended by a precise timer. The waits end at deadlines
// that advance by each delay from the run's start, so that timer slack does not
// add up over thousands of steps. stop() ends a wait at once and every later one.
class RunPacer {
public:
    void start();
    void stop();
    bool stopping() const { return stopping_; }

    // False when the run has to stop. A delay of 0 handles pending events only.
    bool wait(int milliseconds);

private:
    QElapsedTimer clock_;
    qint64 deadline_ = 0;
    bool stopping_ = false;
    QEventLoop* loop_ = nullptr;
};

}  // namespace velmar
