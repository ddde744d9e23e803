#pragma once

#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace velmar {

// Anchors name the window edges to which a control keeps its distance when the
// window is resized. With left and right it grows in width, with right alone it moves;
// top and bottom likewise. Without anchors a control stays where it is.
enum Anchor { anchor_left = 1, anchor_top = 2, anchor_right = 4, anchor_bottom = 8 };

// Places controls after their designed geometry in a client area of the
// designed size, following their anchors for any other size.
class AnchoredPlacement {
public:
    explicit AnchoredPlacement(QSize design_client) : design_(design_client) {}

    // A control sized to its content is only moved; its size is its own.
    void add(QWidget* widget, QRect design, int anchors, bool sized_to_content = false);
    void apply(QSize client) const;

private:
    struct Entry {
        QWidget* widget;
        QRect design;
        int anchors;
        bool sized_to_content;
    };
    void place(const Entry& entry, QSize client) const;

    QSize design_;
    std::vector<Entry> entries_;
};

}  // namespace velmar
