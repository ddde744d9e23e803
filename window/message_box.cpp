#include "message_box.h"

#include <QMessageBox>
#include <utility>

namespace velmar {

namespace {

MessageHook& message_hook() {
    static MessageHook hook;
    return hook;
}

void show(QWidget* parent, const ShownMessage& message) {
    if (message_hook()) {
        message_hook()(message);
        return;
    }
    const bool warning = message.kind == ShownMessage::Kind::warning;
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Critical, message.caption,
                    message.text, warning ? QMessageBox::Ok : QMessageBox::Close, parent);
    box.exec();
}

}  // namespace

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
