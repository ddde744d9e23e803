#pragma once

#include <QLineEdit>

namespace velmar {

// The one-line source field has a length limit that binds the user only:
// typing stops at the limit and a paste inserts what fits, while text set by the
// program is never cut and a lowered limit leaves a longer text as it is.
// QLineEdit's own maxLength cuts in both of those cases, so the real maxLength
// is kept at max(limit, length) and follows the text.
class SourceField : public QLineEdit {
    Q_OBJECT
public:
    explicit SourceField(QWidget* parent = nullptr);

    int limit() const { return limit_; }
    void set_limit(int limit);

    // Replaces the text without cutting it; does nothing when it is unchanged.
    void set_program_text(const QString& text);
    void append_program_text(const QString& text);

private:
    void drop_split_character();
    void sync_max_length();

    int limit_ = 0;
};

}  // namespace velmar
