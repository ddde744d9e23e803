#pragma once

#include <functional>

class QApplication;

namespace velmar {

class MainWindow;
class PacerClock;

// Starts the program: sets the application's names and version and the dark
// theme, shows the main window centred, then runs the event loop until the
// window closes.
// `started`, when given, runs once the window is shown and before the loop; the
// program itself passes none. Returns the exit code, 0.
// A given clock paces the window's runs instead of the event loop's timers.
int run_application(QApplication& app, const std::function<void(MainWindow&)>& started = {},
                    PacerClock* clock = nullptr);

}  // namespace velmar
