#pragma once
// The start dialog's planning table: the designer types the input clock and
// the wanted outputs (name, frequency, phase); the plan's achieved figures
// follow as they type, and "Open in wizard" opens the pages filled with it.

#include <nlohmann/json.hpp>

#include <QGroupBox>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class PendraPlanPanel : public QGroupBox {
    Q_OBJECT
public:
    // Columns of the table: what the designer types, then what the plan makes.
    enum Column { ColName, ColWanted, ColPhase, ColAchieved, ColError, ColPlace, ColCount };
    static constexpr int kRows = 6;

    // planner answers a plan query for a part (Tsy_AskPlanner); open is
    // called with the chosen plan when the designer presses Open in wizard.
    using Planner = std::function<bool(const std::string& part, const nlohmann::json& request, nlohmann::json& answer,
                                       std::string& why)>;
    using Opener = std::function<void(const nlohmann::json& plan)>;
    PendraPlanPanel(Planner planner, Opener open, QWidget* parent = nullptr);

    void setPart(const QString& part);
    QLineEdit* inputField() const { return input_; }
    QTableWidget* table() const { return table_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* openButton() const { return open_; }
    // The best plan of the last calculation; null when there is none.
    const nlohmann::json& plan() const { return plan_; }

private:
    void replan();
    bool readRows(nlohmann::json& outputs, QString& problem) const;
    void showPlan(const nlohmann::json& answer);
    void clearResults();

    Planner planner_;
    Opener opener_;
    std::string part_;
    QLineEdit* input_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* open_ = nullptr;
    nlohmann::json plan_;
    bool filling_ = false; // the panel writes its own cells
};
