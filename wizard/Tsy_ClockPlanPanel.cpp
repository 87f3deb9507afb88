/*
 * Shows the clock plan's output rows in a read-only six-column table under a bold title. The rows
 * come from a callback given at construction, so the panel keeps no plan of its own and asks for a
 * fresh one each time it fills. refresh fills at once while the panel is visible; otherwise it
 * marks the lines stale, and showEvent fills them before the panel appears. Any cell with no
 * figure or name shows a dash.
 */
#include "wizard/Tsy_ClockPlanPanel.h"

#include "wizard/Tsy_BufferRecords.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString figure(double v, const char* unit)
{
    // Unknown figures arrive as 0 and show as a dash; 100 MHz shows as "100.000 MHz".
    return v > 0.0 ? QString::number(v, 'f', 3) + " " + unit : QString("-");
}

QString text(const StringBase& s)
{
    return s.IsEmpty() ? QString("-") : QString::fromStdString(s.str());
}

} // namespace

Tsy_ClockPlanPanel::Tsy_ClockPlanPanel(Rows rows, QWidget* parent) : QWidget(parent), rows_(std::move(rows))
{
    setObjectName("ClockPlanPanel");
    auto* title = new QLabel("Clock plan", this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Six columns, matching the six cells fill builds for each row; rows are only added by fill.
    table_ = new QTableWidget(0, 6, this);
    table_->setObjectName("ClockPlanTable");
    table_->setHorizontalHeaderLabels({"Output", "Frequency", "Period", "Phase", "Buffer", "Port"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setToolTip("Every output in use, with what General Setup shows now");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(table_, 1);
}

void Tsy_ClockPlanPanel::refresh()
{
    if (isVisible())
        fill();
    else
        stale_ = true;
}

void Tsy_ClockPlanPanel::showEvent(QShowEvent* event)
{
    // stale_ starts true, so the first showing fills the table even if refresh was never called.
    if (stale_)
        fill();
    QWidget::showEvent(event);
}

void Tsy_ClockPlanPanel::fill()
{
    stale_ = false;
    std::vector<Tsy_ClockPlanRow> rows;
    // With no callback the table is cut to zero rows.
    if (rows_)
        rows = rows_();
    // Shrinking the count drops surplus rows; the remaining cells are replaced below by setItem,
    // which hands ownership of each new item to the table.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Tsy_ClockPlanRow& row = rows[static_cast<size_t>(r)];
        // Phase always shows a number with one decimal and a degree sign, 0.0 when the frequency
        // is unknown. The buffer shows the display name from the buffer records, not the raw type.
        const QStringList cells = {text(row.output),
                                   figure(row.frequencyMhz, "MHz"),
                                   figure(row.periodNs, "ns"),
                                   QString::number(row.phaseDegrees, 'f', 1) + QChar(0xb0),
                                   row.buffer.IsEmpty() ? QString("-")
                                                        : QString::fromStdString(
                                                              Tsy_BufferRecords::ShownName(row.buffer).str()),
                                   text(row.port)};
        for (int c = 0; c < cells.size(); ++c)
            table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}
