/*
 * Creates the QApplication, which must exist before any widget, and returns run_application's exit
 * code.
 */
#include <QApplication>

#include "window/application.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return velmar::run_application(app);
}
