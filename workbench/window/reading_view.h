#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <string>

namespace velmar::workbench {

class Session;

// The four reading positions' colours in the decryption view, in order.
inline const std::array<QColor, 4> quarter_colours{QColor(120, 196, 255), QColor(140, 220, 140),
                                                   QColor(240, 200, 110), QColor(230, 140, 200)};
// The padding after the message's end: dimmed and struck through.
inline const QColor padding_colour(120, 120, 120);
// What stands, dimmed, for each letter a grille with groups without hole leaves unread.
inline constexpr char16_t unread_mark = u'\u00B7';

// At most this many characters of a reading are shown: Qt lays out a paragraph whole, and a
// reading as long as the caps allow would take seconds each time the grille changes.
inline constexpr int most_shown_characters = 10'000;

// The session's decryption as rich text: each character in its quarter's colour, the padding
// after text_length() dimmed and struck through, a line break between blocks; past
// most_shown_characters, how many more there are. A grille with groups without hole shows
// unread_mark, dimmed, for each letter they leave unread, at its place
// (Session::text_with_gaps).
QString reading_html(const Session& session);
// The reading as Copy text gives it: the session's text, or the one with its gaps marked.
std::u16string reading_text(const Session& session);
// Another text read from the session's cryptogram (a running crack's best so far) in the same
// colours, with the padding from `end` on when it is known.
QString reading_html(const std::u16string& text, const Session& session, std::optional<int> end);

}  // namespace velmar::workbench
