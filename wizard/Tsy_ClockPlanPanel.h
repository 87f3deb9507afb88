#pragma once
// The clock plan beside the pages: one line per output the design drives,
// refreshed as the designer moves through the pages and edits them.

#include "wizard/Tsy_ClockPlan.h"

#include <QWidget>

#include <functional>

class QTableWidget;

class Tsy_ClockPlanPanel : public QWidget {
    Q_OBJECT
public:
    using Rows = std::function<std::vector<Tsy_ClockPlanRow>()>;
    explicit Tsy_ClockPlanPanel(Rows rows, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }

public slots:
    // Hidden, the panel only notes that its lines are out of date and fills
    // them when it is shown: a run builds it and enters the first page, each
    // asking for the plan, before the window appears.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();

    Rows rows_;
    bool stale_ = true;
    QTableWidget* table_ = nullptr;
};
