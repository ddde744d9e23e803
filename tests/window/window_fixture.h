#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTest>
#include <memory>
#include <vector>

#include "engine/random_source.h"
#include "tests/window/step_clock.h"
#include "window/control_names.h"
#include "window/main_window.h"
#include "window/memo_field.h"
#include "window/source_field.h"
#include "window/text_conversion.h"
#include "window/widgets/board_view.h"
#include "window/widgets/message_box.h"

// A text of the given length, cycling through the lower-case letters.
inline QString letters(int length) {
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

// A board as its view shows it, one line of cells per row.
inline QStringList board_rows(const QAbstractItemModel& model) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Ctrl+V of the given text into the field, at its cursor.
inline void paste(QWidget* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// One real main window, shown on the offscreen screen, with a seeded random
// source, a pacer clock that never sleeps and every message box caught instead
// of shown.
class WindowFixture {
public:
    WindowFixture()
        : random(20240601), window(std::make_unique<velmar::MainWindow>(&random, &clock)) {
        velmar::set_message_hook(
            [this](const velmar::ShownMessage& message) { messages.push_back(message); });
        window->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
    }
    ~WindowFixture() { velmar::set_message_hook({}); }

    template <typename Widget>
    Widget* child(const char* name) const {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        if (!widget) qFatal("no control named %s", name);
        return widget;
    }

    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    velmar::SourceField* source() const {
        return child<velmar::SourceField>(velmar::control_name::source_field);
    }
    velmar::MemoField* key() const {
        return child<velmar::MemoField>(velmar::control_name::key_field);
    }
    velmar::MemoField* cryptogram() const {
        return child<velmar::MemoField>(velmar::control_name::cryptogram_field);
    }
    QSlider* size_slider() const { return child<QSlider>(velmar::control_name::size_slider); }
    QSlider* speed_slider() const { return child<QSlider>(velmar::control_name::speed_slider); }
    velmar::BoardView* board_view() const {
        return child<velmar::BoardView>(velmar::control_name::board);
    }
    void click(const char* button) const {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }

    // The board as its view shows it, one line of cells per row.
    QStringList board_rows() const { return ::board_rows(*board_view()->model()); }

    // Everything a command could change, to compare before and after.
    QStringList state() const {
        QStringList all{source()->text(), key()->crlf_text(), cryptogram()->crlf_text(),
                        QString::number(size_slider()->value()),
                        QString::number(speed_slider()->value())};
        for (const char* name :
             {velmar::control_name::size_label, velmar::control_name::speed_label,
              velmar::control_name::source_label, velmar::control_name::key_label,
              velmar::control_name::cryptogram_label})
            all << label(name);
        return all + board_rows();
    }

    velmar::Mt19937Random random;
    StepClock clock;
    std::unique_ptr<velmar::MainWindow> window;
    std::vector<velmar::ShownMessage> messages;
};
