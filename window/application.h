#pragma once

#include <functional>

class QApplication;

namespace velmar {

class MainWindow;

// The program's start-up: the application's names and version, the dark theme,
// the main window shown centred, then the event loop until the window closes.
// `started`, when given, runs once the window is shown and before the loop; the
// program itself passes none. Returns the exit code, 0.
int run_application(QApplication& app, const std::function<void(MainWindow&)>& started = {});

}  // namespace velmar
