/*
 * A group box that plans clocks live as the user edits. An input line and a table of output rows
 * feed a plan query through the injected planner, and the best plan's achieved frequency, error
 * and placement fill the read-only result columns. Every replan clears the old results first, so
 * the table never shows figures for stale input. The best plan is kept, and the button hands it to
 * the opener; the button is enabled only when that plan fits the fixed tolerance.
 */
#include "PendraPlanPanel.h"

#include "PendraClock.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

using json = nlohmann::json;

namespace {

// 1000 ppm, the same as a 0.1% tolerance.
constexpr double kTolerancePpm = 1000.0;

QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    // A cell with no item reads as empty text.
    return item ? item->text().trimmed() : QString();
}

void setReadOnly(QTableWidget* table, int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Result cells cannot be edited, so user edits come only from the input columns.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    table->setItem(row, column, item);
}

} // namespace

PendraPlanPanel::PendraPlanPanel(Planner planner, Opener open, QWidget* parent)
    : QGroupBox("Plan from frequencies", parent), planner_(std::move(planner)), opener_(std::move(open))
{
    input_ = new QLineEdit;
    input_->setObjectName("planInput");
    input_->setPlaceholderText("100 MHz");
    table_ = new QTableWidget(kRows, ColCount);
    table_->setObjectName("planTable");
    table_->setHorizontalHeaderLabels({"Output", "Wanted", "Phase", "Achieved MHz", "Error ppm", "Block, pin"});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    status_ = new QLabel;
    status_->setObjectName("planStatus");
    status_->setWordWrap(true);
    open_ = new QPushButton("Open in wizard");
    open_->setObjectName("planOpen");
    open_->setEnabled(false);

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(new QLabel("Input clock:"));
    inputRow->addWidget(input_, 1);
    inputRow->addWidget(open_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputRow);
    layout->addWidget(table_);
    layout->addWidget(status_);
    clearResults();

    // Every keystroke in the input line starts a new plan.
    connect(input_, &QLineEdit::textChanged, this, [this] { replan(); });
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // filling_ is set while the panel writes result cells, so its own setItem calls never
        // start another replan.
        if (!filling_ && item->column() < ColAchieved)
            replan();
    });
    connect(open_, &QPushButton::clicked, this, [this] {
        // The click does nothing until a plan is held.
        if (opener_ && plan_.is_object())
            opener_(plan_);
    });
}

void PendraPlanPanel::setPart(const QString& part)
{
    part_ = part.toStdString();
    replan();
}

void PendraPlanPanel::clearResults()
{
    filling_ = true;
    for (int row = 0; row < kRows; ++row)
        for (int c = ColAchieved; c < ColCount; ++c)
            setReadOnly(table_, row, c, QString());
    filling_ = false;
    plan_ = json();
    open_->setEnabled(false);
}

bool PendraPlanPanel::readRows(json& outputs, QString& problem) const
{
    outputs = json::array();
    for (int row = 0; row < kRows; ++row) {
        const QString name = cellText(table_, row, ColName), wanted = cellText(table_, row, ColWanted);
        // Rows with neither a name nor a frequency are skipped; a row with only a name fails on
        // its frequency.
        if (name.isEmpty() && wanted.isEmpty())
            continue;
        double mhz = 0.0;
        if (!Tsy_ParseFrequency(wanted.toStdString(), mhz)) {
            problem = QString("Row %1: '%2' is not a frequency (MHz, or with a unit: 125MHz, 6.4ns).").arg(row + 1).arg(wanted);
            return false;
        }
        bool ok = true;
        const QString phaseText = cellText(table_, row, ColPhase);
        const double phase = phaseText.isEmpty() ? 0.0 : phaseText.toDouble(&ok);
        if (!ok || !std::isfinite(phase)) {
            problem = QString("Row %1: the phase is in degrees, as 90.").arg(row + 1);
            return false;
        }
        // Unnamed rows get "clk" and their zero-based row, so the third row becomes "clk2"; the
        // row index lets results map back to the table when rows were skipped.
        outputs.push_back({{"name", name.isEmpty() ? QString("clk%1").arg(row).toStdString() : name.toStdString()},
                           {"mhz", mhz}, {"phase", phase}, {"duty", 0.5}, {"row", row}});
    }
    return true;
}

void PendraPlanPanel::replan()
{
    clearResults();
    double in = 0.0;
    json outputs;
    QString problem;
    // An empty input or no filled rows leaves problem empty, which clears the status.
    if (input_->text().trimmed().isEmpty() || !readRows(outputs, problem) || outputs.empty()) {
        status_->setText(problem);
        return;
    }
    if (!Tsy_ParseFrequency(input_->text().trimmed().toStdString(), in)) {
        status_->setText("The input clock is not a frequency (MHz, or with a unit: 125MHz, 6.4ns).");
        return;
    }
    json answer;
    std::string why;
    // Without a part the status shows why, which is then empty.
    if (part_.empty() || !planner_ || !planner_(part_, Tsy_PlanRequest(in, outputs, kTolerancePpm, "auto"), answer, why)) {
        status_->setText(QString::fromStdString(why));
        return;
    }
    // The row tags are copied by index into the first plan's clocks, in the order of outputs.
    for (size_t i = 0; answer["plans"].size() > 0 && i < outputs.size(); ++i)
        answer["plans"][0]["clocks"][i]["row"] = outputs[i]["row"];
    showPlan(answer);
}

void PendraPlanPanel::showPlan(const json& answer)
{
    QString text;
    for (const auto& p : answer["problems"])
        text += QString::fromStdString((p["output"].get<std::string>().empty() ? "" : p["output"].get<std::string>() + ": ") +
                                       p["text"].get<std::string>()) + "\n";
    // With no plans, only the problems are shown.
    if (answer["plans"].empty()) {
        status_->setText(text.trimmed());
        return;
    }
    const json& best = answer["plans"][0];
    filling_ = true;
    for (const auto& c : best["clocks"]) {
        const int row = c["row"];
        setReadOnly(table_, row, ColAchieved, QString::number(c["mhz"].get<double>(), 'f', 6));
        setReadOnly(table_, row, ColError, QString::number(c["error_ppm"].get<double>(), 'f', 3));
        setReadOnly(table_, row, ColPlace, QString::fromStdString(c["block"].get<std::string>() + " " +
                                                                   c["pin"].get<std::string>()));
    }
    filling_ = false;
    // A fitting plan reads as "<arrangement>, every output within 1000 ppm."; one that does not
    // fit lists the problems after the tolerance.
    const bool fits = best["within_tolerance"].get<bool>();
    plan_ = best;
    open_->setEnabled(fits);
    status_->setText(QString::fromStdString(best["arrangement"].get<std::string>()) +
                     (fits ? QString(", every output within %1 ppm.").arg(kTolerancePpm)
                           : QString(", beyond the tolerance of %1 ppm:\n").arg(kTolerancePpm) + text.trimmed()));
}
