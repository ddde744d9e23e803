/*
 * Builds the modal warning and error boxes and shows them, or hands their content to a hook. Both
 * kinds pass through show(), which looks for the hook first, so a set hook sees each message and
 * no box opens.
 */
#include "window/widgets/message_box.h"

#include <QMessageBox>
#include <utility>

namespace velmar {

namespace {

// The hook is built on first use, so setting it early, even from another file's static
// initializer, finds it ready.
MessageHook& message_hook() {
    static MessageHook hook;
    return hook;
}

void show(QWidget* parent, const ShownMessage& message) {
    if (message_hook()) {
        message_hook()(message);
        return;
    }
    make_message_box(parent, message)->exec();
}

}  // namespace

std::unique_ptr<QMessageBox> make_message_box(QWidget* parent, const ShownMessage& message) {
    const bool warning = message.kind == ShownMessage::Kind::warning;
    return std::make_unique<QMessageBox>(warning ? QMessageBox::Warning : QMessageBox::Critical,
                                         message.caption, message.text,
                                         warning ? QMessageBox::Ok : QMessageBox::Close, parent);
}

void show_warning(QWidget* parent, const QString& text) {
    show(parent, {ShownMessage::Kind::warning, QStringLiteral("Warning"), text});
}

void show_error(QWidget* parent, const QString& text) {
    show(parent, {ShownMessage::Kind::error, QStringLiteral("Error"), text});
}

void set_message_hook(MessageHook hook) {
    message_hook() = std::move(hook);
}

}  // namespace velmar
