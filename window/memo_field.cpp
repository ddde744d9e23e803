#include "window/memo_field.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace velmar {

namespace {

QString from_crlf(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The raw text of a document or a part of it holds every character as it was
// written (toPlainText() would turn no-break spaces into spaces and line
// separators into line feeds); only its block breaks become CR LF.
QString to_crlf(QString raw) {
    return raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

}  // namespace

MemoField::MemoField(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

QString MemoField::crlf_text() const {
    return to_crlf(document()->toRawText());
}

int MemoField::crlf_length() const {
    // characterCount() holds every character plus one separator per block, the
    // last one included; each separator between blocks is a line break of two.
    const QTextDocument* doc = document();
    const int plain = doc->characterCount() - 1;
    const int breaks = doc->blockCount() - 1;
    return plain + breaks;
}

void MemoField::set_crlf_text(const QString& text) {
    if (text == crlf_text()) return;
    setPlainText(from_crlf(text));
}

void MemoField::append_crlf_text(const QString& text) {
    if (text.isEmpty()) return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A run appends to one long block a character at a time, and the field is
    // painted after each. The block keeps its shaped glyphs for the paint;
    // otherwise Qt drops them after the layout and shapes the whole block again
    // for every paint.
    if (QTextLayout* layout = cursor.block().layout()) layout->setCacheEnabled(true);
    cursor.insertText(from_crlf(text));
}

}  // namespace velmar

namespace velmar {

QMimeData* MemoField::createMimeDataFromSelection() const {
    // A copy or a drag takes the text as the field reads it: every character
    // exactly, a line break as CR LF.
    auto* mime = new QMimeData;
    mime->setText(to_crlf(textCursor().selection().toRawText()));
    return mime;
}

}  // namespace velmar
