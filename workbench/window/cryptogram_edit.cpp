/*
 * Keeps the lines in the cryptogram's field short enough for Qt to lay out quickly. show_text()
 * and insertFromMimeData() both pass their text through with_short_lines() before the editor sees
 * it; typed letters do not go through it.
 */
#include "workbench/window/cryptogram_edit.h"

#include <QMimeData>
#include <algorithm>

namespace velmar::workbench {

CryptogramEdit::CryptogramEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // A cryptogram's lines break anywhere: a search for a word's end on every line of a long
    // word is quadratic.
    setWordWrapMode(QTextOption::WrapAnywhere);
}

void CryptogramEdit::show_text(const QString& text) {
    setPlainText(with_short_lines(text));
}

QString CryptogramEdit::with_short_lines(const QString& text) {
    QString shown;
    // Room for one added break per line_length letters, so that the string seldom has to grow.
    shown.reserve(text.size() + text.size() / line_length + 1);
    qsizetype line_start = 0;
    // Reaching the end of the text still gives one last, empty line, which adds nothing; the step
    // past it then ends the loop.
    while (line_start <= text.size()) {
        qsizetype line_end = text.indexOf(QLatin1Char('\n'), line_start);
        if (line_end < 0) line_end = text.size();
        const qsizetype length = line_end - line_start;
        if (length <= long_line) {
            shown += QStringView(text).mid(line_start, length);
        } else {
            // A line of 5000 letters becomes 41 lines of 120 and one of 80, while one of 4096
            // stays whole.
            for (qsizetype at = line_start; at < line_end; at += line_length) {
                if (at > line_start) shown += QLatin1Char('\n');
                shown += QStringView(text).mid(at, std::min(line_length, line_end - at));
            }
        }
        if (line_end < text.size()) shown += QLatin1Char('\n');
        line_start = line_end + 1;
    }
    return shown;
}

void CryptogramEdit::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) {
        insertPlainText(with_short_lines(source->text()));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace velmar::workbench
