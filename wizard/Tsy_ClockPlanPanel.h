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
    void refresh();

private:
    Rows rows_;
    QTableWidget* table_ = nullptr;
};
