#pragma once

#include <QPlainTextEdit>

namespace velmar {

// The engine and the counters see this multi-line field with line breaks of two
// characters, carriage return and line feed, and every other character exactly
// as written. Qt keeps one block break per line break; the
// conversion happens here and nowhere else.
class MemoField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoField(QWidget* parent = nullptr);

    QString crlf_text() const;
    // Returns the length of crlf_text() without building it.
    int crlf_length() const;

    // Replaces the text; does nothing when it is unchanged (QPlainTextEdit would
    // signal a change even then).
    void set_crlf_text(const QString& text);
    // Adds the text at the end with no line break of its own.
    void append_crlf_text(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace velmar
