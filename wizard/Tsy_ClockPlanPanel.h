#pragma once
// The clock plan beside the pages: one line per output the design drives,
// refreshed as the designer moves through the pages and edits them.

#include <QWidget>

class QTableWidget;
class Tsy_WizData;

class Tsy_ClockPlanPanel : public QWidget {
    Q_OBJECT
public:
    explicit Tsy_ClockPlanPanel(const Tsy_WizData* data, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }

public slots:
    void refresh();

private:
    const Tsy_WizData* data_;
    QTableWidget* table_ = nullptr;
};
