#include "window/anchors.h"

#include <QWidget>

namespace velmar {

void AnchoredPlacement::add(QWidget* widget, QRect design, int anchors, bool sized_to_content) {
    entries_.push_back({widget, design, anchors, sized_to_content});
}

void AnchoredPlacement::apply(QSize client) const {
    for (const Entry& entry : entries_)
        place(entry, client);
}

void AnchoredPlacement::place(const Entry& entry, QSize client) const {
    const int dx = client.width() - design_.width();
    const int dy = client.height() - design_.height();
    QRect rect = entry.design;
    if (entry.anchors & anchor_right) {
        if (entry.anchors & anchor_left)
            rect.setWidth(rect.width() + dx);
        else
            rect.translate(dx, 0);
    }
    if (entry.anchors & anchor_bottom) {
        if (entry.anchors & anchor_top)
            rect.setHeight(rect.height() + dy);
        else
            rect.translate(0, dy);
    }
    if (entry.sized_to_content)
        entry.widget->move(rect.topLeft());
    else
        entry.widget->setGeometry(rect);
}

}  // namespace velmar
