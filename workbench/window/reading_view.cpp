/*
 * Turns a session's decryption, or another text read from its cryptogram, into one HTML block. The
 * entry points choose the text and where its padding begins; html_of() then walks it once,
 * gathering neighbouring characters of one style into runs that span() escapes and colours. A text
 * with marked gaps has its quarters counted from the grille's groups, while for other texts the
 * session is asked.
 */
#include "workbench/window/reading_view.h"

#include <QObject>
#include <algorithm>

#include "workbench/core/session.h"

namespace velmar::workbench {

namespace {

struct Style {
    // Must stay within 0 to 3, because span() indexes quarter_colours with it unchecked.
    int quarter = 0;
    bool padding = false;
    bool unread = false;
    // html_of() cuts a run wherever two styles differ, so a field added here splits runs too.
    friend bool operator==(const Style&, const Style&) = default;
};

QString span(const QString& run, const Style& style) {
    const QColor colour = style.padding || style.unread
                              ? padding_colour
                              : quarter_colours[static_cast<std::size_t>(style.quarter)];
    QString css = QStringLiteral("color:%1;").arg(colour.name());
    if (style.padding && !style.unread) css += QStringLiteral("text-decoration:line-through;");
    // Both values go into one arg() call, so a %1 inside the text is not taken for a placeholder.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(css, run.toHtmlEscaped());
}

QString html_of(const std::u16string& text, const Session& session, std::optional<int> text_end,
                bool with_gaps);

}  // namespace

QString reading_html(const Session& session) {
    if (!session.has_cryptogram()) return {};
    // No end is passed for a text with gaps, so none of it is styled as padding.
    if (const auto gaps = session.text_with_gaps(unread_mark))
        return html_of(*gaps, session, std::nullopt, true);
    return reading_html(session.text(), session, session.text_length());
}

std::u16string reading_text(const Session& session) {
    if (!session.has_cryptogram()) return {};
    return session.text_with_gaps(unread_mark).value_or(session.text());
}

QString reading_html(const std::u16string& text, const Session& session,
                     std::optional<int> text_end) {
    return html_of(text, session, text_end, false);
}

namespace {

QString html_of(const std::u16string& text, const Session& session, std::optional<int> text_end,
                bool with_gaps) {
    const int end = text_end.value_or(static_cast<int>(text.size()));
    // A faulty grille reads blocks of another length than the board's.
    const int blocks = std::max(session.blocks(), 1);
    // With 200 characters in 2 blocks, a break falls before index 100. A text shorter than its
    // block count gives 0, which the loop checks before it divides.
    const int block_length = static_cast<int>(text.size()) / blocks;
    // A text with its gaps marked has one character a group in each position, and a cut-out
    // centre's once, in the position that reads it.
    const int per_position = session.group_count();
    const bool centre = session.grille().centre_cut();
    const int centre_at = analysis::centre_position(session.convention().centre);
    const int per_block = 4 * per_position + (centre ? 1 : 0);
    const int length = static_cast<int>(text.size());
    const auto quarter = [&](int i) {
        // Without groups per_block can be 0, so this branch also keeps the modulo below from
        // dividing by zero.
        if (!with_gaps || per_position == 0) return std::clamp(session.quarter_of(i), 0, 3);
        // A reversed text is counted from its end. With 2 groups, no centre and 16 characters,
        // per_block is 8 and index 0 becomes 15 % 8 = 7; taking off 2 for each of three positions
        // leaves 1, so it belongs to position 3.
        int read = (session.convention().reverse ? length - 1 - i : i) % per_block;
        for (int position = 0; position < 3; ++position) {
            const int here = per_position + (centre && position == centre_at ? 1 : 0);
            if (read < here) return position;
            read -= here;
        }
        return 3;
    };
    QString html = QStringLiteral("<div style=\"font-family:monospace;\">");
    QString run;
    Style run_style;
    const int shown = std::min(length, most_shown_characters);
    for (int i = 0; i < shown; ++i) {
        const char16_t ch = text[static_cast<std::size_t>(i)];
        const Style style{quarter(i), i >= end, with_gaps && ch == unread_mark};
        const bool new_block = block_length > 0 && i > 0 && i % block_length == 0;
        if ((style != run_style || new_block) && !run.isEmpty()) {
            html += span(run, run_style);
            run.clear();
        }
        // Added after the finished run is written out, so the break falls between two blocks'
        // spans.
        if (new_block) html += QStringLiteral("<br>");
        run_style = style;
        run += QChar(text[static_cast<std::size_t>(i)]);
    }
    if (!run.isEmpty()) html += span(run, run_style);
    if (shown < static_cast<int>(text.size()))
        html += QStringLiteral("<br><span style=\"color:%1;\">%2</span>")
                    .arg(padding_colour.name(),
                         QObject::tr("… %1 more characters: Copy text copies the whole "
                                     "reading.")
                             .arg(static_cast<qulonglong>(text.size()) -
                                  static_cast<qulonglong>(shown)));
    html += QStringLiteral("</div>");
    return html;
}

}  // namespace

}  // namespace velmar::workbench
