#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "solver/crack_run.h"

namespace velmar::workbench {

using solver::CrackSample;

// The live plot of a crack: the best score so far against the seconds run, with a caption
// of the score, the restarts and the seconds. The caption is given, not read off the curve,
// so that it holds the same numbers as the window's status line: one poll's while the crack
// runs, the report's once it has ended.
class CrackPlot : public QWidget {
    Q_OBJECT
public:
    explicit CrackPlot(QWidget* parent = nullptr);

    void set_history(std::vector<CrackSample> history);
    const std::vector<CrackSample>& history() const { return history_; }
    // None: no caption. `ended` says the numbers are the report's, its score the answer's.
    void set_caption(std::optional<CrackSample> numbers, bool ended);
    // The caption's two parts as drawn: "best -234.996" (or "score ..." once ended) on the
    // left, "6 restarts, 5.6 s" on the right; empty without a caption.
    QString score_caption() const;
    QString progress_caption() const;
    QSize sizeHint() const override { return {320, 130}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CrackSample> history_;
    std::optional<CrackSample> caption_;
    bool ended_ = false;
};

}  // namespace velmar::workbench
