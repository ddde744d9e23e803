#pragma once

#include <QPlainTextEdit>

namespace velmar::workbench {

// The cryptogram's field. A long cryptogram is one word of hundreds of thousands of letters,
// and Qt lays out and measures a paragraph whole, on every paint that draws the cursor in it;
// so a line longer than long_line is shown broken into lines of line_length letters, when the
// window puts a text there and when one is pasted. The session leaves white space out, so the
// cryptogram is the same.
class CryptogramEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype long_line = 4096;
    static constexpr qsizetype line_length = 120;

    explicit CryptogramEdit(QWidget* parent = nullptr);

    // Shows `text`, its long lines broken.
    void show_text(const QString& text);
    // `text` with every line longer than long_line broken into lines of line_length.
    static QString with_short_lines(const QString& text);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace velmar::workbench
