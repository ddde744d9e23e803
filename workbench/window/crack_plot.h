#pragma once

#include <QWidget>
#include <vector>

#include "solver/crack_run.h"

namespace velmar::workbench {

using solver::CrackSample;

// The live plot of a crack: the best score so far against the seconds run, with the
// restarts written in a corner.
class CrackPlot : public QWidget {
    Q_OBJECT
public:
    explicit CrackPlot(QWidget* parent = nullptr);

    void set_history(std::vector<CrackSample> history);
    const std::vector<CrackSample>& history() const { return history_; }
    QSize sizeHint() const override { return {320, 130}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CrackSample> history_;
};

}  // namespace velmar::workbench
