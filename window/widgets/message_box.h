#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace velmar {

// Holds what a message box would show.
struct ShownMessage {
    enum class Kind { warning, error };
    Kind kind = Kind::warning;
    QString caption;
    QString text;
};

// Shows the commands' warning: caption "Warning", one OK button, modal. The text
// keeps its carriage return, which the box lays out as a line break.
void show_warning(QWidget* parent, const QString& text);

// Shows an error: caption "Error", one Close button, modal.
void show_error(QWidget* parent, const QString& text);

// Makes the modal box for a message, ready to be shown; show_warning and
// show_error show what this makes.
std::unique_ptr<QMessageBox> make_message_box(QWidget* parent, const ShownMessage& message);

// While a hook is set, no box is shown and the hook receives what would have
// been; tests read messages this way. An empty function removes the hook.
using MessageHook = std::function<void(const ShownMessage&)>;
void set_message_hook(MessageHook hook);

}  // namespace velmar
