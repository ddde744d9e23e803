// The run pacer on a clock the test moves by hand: the steps of a run last
// their delays, late timers are made up for, and a lag is never paid back by
// rushing through later steps.
#include "window/run_pacer.h"

#include <QTest>
#include <vector>

namespace {

// Time passes only when the pacer waits, by what it asks plus the lateness of
// the timer, or when the test says that a step's work took some time.
class HandClock : public velmar::PacerClock {
public:
    qint64 now() override { return time; }
    void handle_events_for(qint64 milliseconds) override {
        waits.push_back(milliseconds);
        time += milliseconds + timer_lateness;
    }
    void interrupt() override { ++interrupts; }

    qint64 time = 1000;
    qint64 timer_lateness = 0;
    std::vector<qint64> waits;
    int interrupts = 0;
};

}  // namespace

class RunPacerTest : public QObject {
    Q_OBJECT

private slots:
    void each_step_lasts_its_delay_after_steps_without_one_data() {
        QTest::addColumn<int>("fast_steps");
        QTest::addColumn<int>("work_ms");
        QTest::newRow("2000 steps of 1 ms") << 2000 << 1;
        QTest::newRow("300 steps of 3 ms") << 300 << 3;
        QTest::newRow("one step of 400 ms") << 1 << 400;
    }
    void each_step_lasts_its_delay_after_steps_without_one() {
        QFETCH(int, fast_steps);
        QFETCH(int, work_ms);
        HandClock clock;
        velmar::RunPacer pacer(&clock);
        pacer.start();
        // Speed 100: every delay is 0, each step still takes its work.
        for (int i = 0; i < fast_steps; ++i) {
            clock.time += work_ms;
            QVERIFY(pacer.wait(0));
        }
        QVERIFY(clock.waits.empty());
        // The speed is lowered to 50: steps of 250 ms, 1 ms of work each. Each
        // lasts 250 ms; none is cut short for the time the fast steps took.
        for (int i = 0; i < 8; ++i) {
            const qint64 step_start = clock.time;
            clock.time += 1;
            QVERIFY(pacer.wait(250));
            QCOMPARE(clock.time - step_start, 250);
        }
        QCOMPARE(clock.waits, std::vector<qint64>(8, 249));
    }

    void timer_slack_and_work_do_not_add_up() {
        HandClock clock;
        clock.timer_lateness = 2;
        velmar::RunPacer pacer(&clock);
        pacer.start();
        const qint64 start = clock.time;
        constexpr int steps = 1000;
        for (int i = 0; i < steps; ++i) {
            clock.time += 1;
            QVERIFY(pacer.wait(35));
        }
        // Each wait is cut by what the step before overran, so the run ends on
        // its schedule, late only by the last timer.
        QCOMPARE(clock.time - start, steps * 35 + clock.timer_lateness);
        QCOMPARE(clock.waits.front(), 34);
        QCOMPARE(clock.waits.back(), 32);
    }

    void a_lag_longer_than_a_step_is_dropped() {
        HandClock clock;
        velmar::RunPacer pacer(&clock);
        pacer.start();
        QVERIFY(pacer.wait(35));
        clock.time += 5000;  // the machine was suspended between two steps
        QVERIFY(pacer.wait(35));
        QCOMPARE(clock.waits.size(), 1u);  // that step is overdue: no wait
        for (int i = 0; i < 5; ++i)
            QVERIFY(pacer.wait(35));
        QCOMPARE(clock.waits, std::vector<qint64>(6, 35));
    }

    void stop_ends_this_wait_and_every_later_one() {
        HandClock clock;
        velmar::RunPacer pacer(&clock);
        pacer.start();
        QVERIFY(pacer.wait(35));
        pacer.stop();
        QCOMPARE(clock.interrupts, 1);
        QVERIFY(!pacer.wait(35));
        QVERIFY(!pacer.wait(0));
        QCOMPARE(clock.waits.size(), 1u);
        // The next run starts afresh.
        pacer.start();
        QVERIFY(pacer.wait(35));
        QCOMPARE(clock.waits.size(), 2u);
    }
};

QTEST_GUILESS_MAIN(RunPacerTest)
#include "run_pacer_test.moc"
