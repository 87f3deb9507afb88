// The start dialog's planning table under the offscreen platform: figures as
// the designer types, problems in the status line, and Open in wizard
// handing over a plan the pages accept.

#include "PendraClock.h"
#include "PendraPlanPanel.h"
#include "gui/Gq_StartDialog.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// One row as the tests type it. Each string goes into its cell unchanged, so text that is not a
// number, such as 'fast', reaches the panel's own parsing, and an empty phase leaves the phase
// cell blank.
struct Row {
    const char* name;
    const char* wanted;
    const char* phase;
};

// Each test gets a start dialog built from the data folder, with a plan panel added to it. The
// panel's open callback stores the plan it hands over in opened_, and both the dialog and the
// panel are set to the same part.
class PlanPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        // When fromDataDir returns null it fills why, and the assertion stops SetUp, so no test
        // body runs against a null dialog.
        start_ = Gq_StartDialog::fromDataDir(why);
        ASSERT_TRUE(start_) << why.toStdString();
        // The callback captures this and only assigns opened_. Until Open in wizard is clicked,
        // opened_ stays a null json, and the third test checks is_object to prove that the click
        // reached it.
        panel_ = new PendraPlanPanel(Tsy_AskPlanner, [this](const nlohmann::json& plan) { opened_ = plan; });
        // Once the panel has been added, its top-level window is the dialog; the first test
        // asserts this before typing anything.
        start_->addPanel(panel_);
        start_->setPart("t5da1-1");
        panel_->setPart("t5da1-1");
    }

    // The input field is typed key by key, as a user would, and the cells are then filled with
    // setItem. The tests read the results right after each edit, without running the event loop,
    // so they expect the panel to recompute synchronously on every change.
    void type(const std::vector<Row>& rows)
    {
        // "100" is the input that every expected figure below is built on.
        QTest::keyClicks(panel_->inputField(), "100");
        for (size_t r = 0; r < rows.size(); ++r) {
            // QTableWidget takes int rows, so the size_t index is cast.
            const int row = static_cast<int>(r);
            panel_->table()->setItem(row, PendraPlanPanel::ColName, new QTableWidgetItem(rows[r].name));
            panel_->table()->setItem(row, PendraPlanPanel::ColPhase, new QTableWidgetItem(rows[r].phase));
            panel_->table()->setItem(row, PendraPlanPanel::ColWanted, new QTableWidgetItem(rows[r].wanted));
        }
    }

    // Returns an empty string when the cell has no item, so a blank computed column can be checked
    // without dereferencing null.
    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = panel_->table()->item(row, column);
        return item ? item->text() : QString();
    }

    std::unique_ptr<Gq_StartDialog> start_;
    PendraPlanPanel* panel_ = nullptr;
    nlohmann::json opened_;
};

} // namespace

TEST_F(PlanPanelTest, ShowsTheAchievedFiguresAsTheyAreTyped)
{
    ASSERT_EQ(panel_->window(), start_.get());
    // Three outputs that must all land exactly (error 0.000) on one PLL. Row order decides the
    // output: row 0 goes to CLKOUT0, row 1 to CLKOUT1, row 2 to CLKOUT2.
    type({{"sys", "150", ""}, {"eth", "125", "90"}, {"slow", "25", ""}});
    struct Expected {
        int row;
        const char* achieved;
        const char* error;
        const char* place;
    };
    // The achieved frequency is printed with six decimals and the error with three.
    for (const Expected& e : {Expected{0, "150.000000", "0.000", "pll CLKOUT0"},
                              Expected{1, "125.000000", "0.000", "pll CLKOUT1"},
                              Expected{2, "25.000000", "0.000", "pll CLKOUT2"}}) {
        EXPECT_EQ(cell(e.row, PendraPlanPanel::ColAchieved), e.achieved);
        EXPECT_EQ(cell(e.row, PendraPlanPanel::ColError), e.error);
        EXPECT_EQ(cell(e.row, PendraPlanPanel::ColPlace), e.place);
    }
    EXPECT_EQ(panel_->statusLabel()->text(), "one PLL, every output within 1000 ppm.");
    // The open button is enabled only while the status reports a plan within tolerance.
    EXPECT_TRUE(panel_->openButton()->isEnabled());
    Snap(start_.get(), "start-dialog-planning");

    // 33.333 MHz with 150 and 125 at 90 degrees is beyond the tolerance.
    panel_->table()->item(2, PendraPlanPanel::ColWanted)->setText("33.333");
    EXPECT_FALSE(panel_->openButton()->isEnabled());
    EXPECT_TRUE(panel_->statusLabel()->text().contains("beyond the tolerance of 1000 ppm"));
    // The status line names the row that misses by its name, not by its number.
    EXPECT_TRUE(panel_->statusLabel()->text().contains("slow: "));
    // The achieved figure stays filled even when it is beyond the tolerance.
    EXPECT_FALSE(cell(2, PendraPlanPanel::ColAchieved).isEmpty());
}

TEST_F(PlanPanelTest, SaysWhatItCannotRead)
{
    type({{"sys", "fast", ""}});
    // Rows are counted from 1 in the message, and the message lists the forms that are accepted.
    EXPECT_EQ(panel_->statusLabel()->text(), "Row 1: 'fast' is not a frequency (MHz, or with a unit: 125MHz, 6.4ns).");
    // A row whose frequency cannot be read gets no achieved figure.
    EXPECT_TRUE(cell(0, PendraPlanPanel::ColAchieved).isEmpty());
    // Once the frequency is readable, the next problem in the same row, the phase 'east', is the
    // one the status shows.
    panel_->table()->item(0, PendraPlanPanel::ColWanted)->setText("150");
    panel_->table()->item(0, PendraPlanPanel::ColPhase)->setText("east");
    EXPECT_EQ(panel_->statusLabel()->text(), "Row 1: the phase is in degrees, as 90.");
    EXPECT_FALSE(panel_->openButton()->isEnabled());
}

TEST_F(PlanPanelTest, OpenInWizardHandsOverAPlanThePagesAccept)
{
    type({{"sys", "150", ""}, {"half", "50", "180"}});
    // If the button is disabled, the status text is printed to show why.
    ASSERT_TRUE(panel_->openButton()->isEnabled()) << panel_->statusLabel()->text().toStdString();
    QTest::mouseClick(panel_->openButton(), Qt::LeftButton);
    // opened_ is an object only if the callback ran during the click.
    ASSERT_TRUE(opened_.is_object());
    std::string text, why;
    // Builds a design for the same part from the handed-over plan under the module name "planned".
    // It fills text on success and why on failure.
    ASSERT_TRUE(Tsy_PlannedDesign("t5da1-1", opened_, "planned", text, why)) << why;
    const auto design = nlohmann::json::parse(text);
    // The design keeps the wizard named in the plan, and its module is the name passed in.
    EXPECT_EQ(design["wizard"], opened_["wizard"]);
    EXPECT_EQ(design["module"], "planned");
}
