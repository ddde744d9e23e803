/*
 * Draws the best score against time as a step line, with captions above it. The history and the
 * caption numbers are set separately, and each setter only stores its data and asks for a repaint;
 * scaling to the widget's size happens anew in every paint. Without a history a placeholder is
 * drawn and the captions are left out.
 */
#include "workbench/window/crack_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "window/widgets/theme.h"
#include "workbench/window/crack_words.h"

namespace velmar::workbench {

CrackPlot::CrackPlot(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void CrackPlot::set_history(std::vector<CrackSample> history) {
    // Equal length and an equal last sample count as the same history, so a repeated call costs no
    // repaint; a change to earlier samples alone would go unnoticed. The empty test keeps back()
    // off an empty vector.
    if (history.size() == history_.size() &&
        (history.empty() || (history.back().seconds == history_.back().seconds &&
                             history.back().score == history_.back().score)))
        return;
    history_ = std::move(history);
    update();
}

void CrackPlot::set_caption(std::optional<CrackSample> numbers, bool ended) {
    caption_ = numbers;
    ended_ = ended;
    update();
}

QString CrackPlot::score_caption() const {
    if (!caption_) return {};
    return (ended_ ? tr("score %1") : tr("best %1")).arg(crack_words::score(caption_->score));
}

QString CrackPlot::progress_caption() const {
    if (!caption_) return {};
    return tr("%1, %2").arg(crack_words::restarts(caption_->restarts),
                            crack_words::seconds(caption_->seconds));
}

void CrackPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel frame line on whole pixels, which keeps it sharp
    // under antialiasing.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), QColor(17, 17, 17));
    painter.setPen(QColor(70, 70, 70));
    painter.drawRect(frame);
    const QColor text(234, 234, 234);
    const QColor dim(147, 147, 147);
    const QRectF area = frame.adjusted(8, 22, -8, -8);
    if (history_.empty()) {
        painter.setPen(dim);
        painter.drawText(rect(), Qt::AlignCenter, tr("Best score over time"));
        return;
    }
    const CrackSample& last = history_.back();
    painter.setPen(text);
    painter.drawText(frame.adjusted(8, 3, -8, 0), Qt::AlignLeft | Qt::AlignTop, score_caption());
    painter.drawText(frame.adjusted(8, 3, -8, 0), Qt::AlignRight | Qt::AlignTop,
                     progress_caption());
    // Both iterators can be dereferenced, since an empty history has returned above.
    const auto [low, high] = std::minmax_element(
        history_.begin(), history_.end(),
        [](const CrackSample& a, const CrackSample& b) { return a.score < b.score; });
    // A flat history is drawn at half height rather than along the floor.
    const double flat = high->score - low->score < 1e-9 ? 1.0 : 0.0;
    // For a flat history at score 5, bottom is 4 and span is 2, so the line lies at (5 - 4) / 2,
    // half the height; without the margin the span could be 0 and divide by zero.
    const double bottom = low->score - flat;
    const double span = high->score - low->score + 2 * flat;
    // A last sample at 0 seconds would otherwise make the time scale divide by zero.
    const double seconds = std::max(last.seconds, 1e-3);
    const auto point = [&](const CrackSample& sample) {
        return QPointF(area.left() + area.width() * std::clamp(sample.seconds / seconds, 0.0, 1.0),
                       area.bottom() - area.height() * (sample.score - bottom) / span);
    };
    // The best so far only rises: a step line from sample to sample.
    QPainterPath path(point(history_.front()));
    for (std::size_t i = 1; i < history_.size(); ++i) {
        const QPointF next = point(history_[i]);
        // First across at the old score, then up at the new sample's time; one direct line would
        // show scores that were not yet reached.
        path.lineTo(next.x(), path.currentPosition().y());
        path.lineTo(next);
    }
    painter.setPen(QPen(QColor(10, 139, 204), 2));
    painter.drawPath(path);
}

}  // namespace velmar::workbench
