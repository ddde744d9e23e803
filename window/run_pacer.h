#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <memory>

class QEventLoop;

namespace velmar {

// A pacer's clock gives the time the pacer goes by and the way it waits; it is
// apart from the pacer so that tests can drive it with a clock of their own.
class PacerClock {
public:
    virtual ~PacerClock() = default;
    // Returns milliseconds on a steady clock.
    virtual qint64 now() = 0;
    // Handles window events for the given milliseconds, or until interrupt().
    virtual void handle_events_for(qint64 milliseconds) = 0;
    virtual void interrupt() = 0;
};

// The real clock waits in a nested event loop that a precise timer ends.
class EventLoopClock : public PacerClock {
public:
    EventLoopClock() { elapsed_.start(); }
    qint64 now() override { return elapsed_.elapsed(); }
    void handle_events_for(qint64 milliseconds) override;
    void interrupt() override;

private:
    QElapsedTimer elapsed_;
    QEventLoop* loop_ = nullptr;
};

// A pacer times the waits of one run. Each wait handles window events for its whole length.
// A wait ends at a deadline that moves on by its delay from the last one, so
// that timer slack and the time of a repaint do not add up over thousands of
// steps; but the schedule never owes more than the step at hand, so a run that
// fell behind (steps without delay, a busy machine) never rushes through later
// steps to catch up. stop() ends a wait at once and every later one.
class RunPacer {
public:
    // Without a clock the pacer uses an EventLoopClock; a given one must
    // outlive the pacer.
    explicit RunPacer(PacerClock* clock = nullptr);

    void start();
    void stop();
    bool stopping() const { return stopping_; }

    // Returns false when the run has to stop. A delay of 0 handles pending events only.
    bool wait(int milliseconds);

private:
    std::unique_ptr<PacerClock> own_clock_;
    PacerClock& clock_;
    bool started_ = false;
    qint64 deadline_ = 0;
    bool stopping_ = false;
};

}  // namespace velmar
