// A GUI run of a wizard as the host makes it: the window with the plug-in's
// pages and the summary page, walked with Next to the end; Finish writes the
// files the summary promised. (Cancel and a failed Finish: the walk tests.)

#include "gui/Gq_SummaryPage.h"
#include "gui/Gq_Wizard.h"

#include <QPushButton>
#include "run/Tsy_HostSession.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"
#include "wiz/Tsy_MessageStreams.h"
#include "wiz/Tsy_WizMain.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

struct GuiRun {
    Tsy_RecordingStream stream;
    Tsy_HostSession session{stream};
    Gq_Wizard window;

    explicit GuiRun(const std::string& outDir, const std::string& module = "top")
    {
        Tsy_RunOptions o;
        o.wizard = "dcm";
        o.part = "t5da1-1";
        o.module = module;
        o.outDir = outDir;
        o.batch = false;
        std::string error;
        EXPECT_EQ(session.Prepare(o, error), Tsy_HostSession::kOk) << error;
        session.Wizard()->InstantiatePages();
        session.Wizard()->PrepareGui(&window);
        window.start();
    }

    // Next until the last page; false if a page refused.
    bool walkToEnd()
    {
        for (int guard = 0; guard < 20 && window.currentIndex() + 1 < window.pageCount(); ++guard)
            if (!window.goNext())
                return false;
        return window.currentPage() == session.Wizard()->GetSummaryPage();
    }
};

} // namespace

TEST(GuiRun, FinishWritesWhatTheSummaryPromised)
{
    TempDir dir;
    GuiRun run(dir.File("out"));
    ASSERT_GT(run.window.pageCount(), 0);
    // The wizard type has all its pages: the window names none missing.
    EXPECT_TRUE(run.window.note().isEmpty()) << run.window.note().toStdString();
    ASSERT_TRUE(run.walkToEnd()) << (run.stream.Errors().empty() ? "" : run.stream.Errors()[0].str());
    auto* summary = dynamic_cast<Gq_SummaryPage*>(run.window.currentPage());
    ASSERT_NE(summary, nullptr);
    std::string html = summary->html().toStdString();
    EXPECT_NE(html.find("Module top"), std::string::npos);
    EXPECT_NE(html.find("t5da1-1"), std::string::npos);
    for (const auto& f : run.session.PlannedFiles())
        EXPECT_NE(html.find(f), std::string::npos) << f;
    EXPECT_FALSE(exists(dir.File("out/top.tsw"))) << "nothing is written before Finish";

    // The folder is there (Finish would ask before making it), and Finish
    // shows what it wrote before the window closes.
    ASSERT_EQ(RunCommand("mkdir '" + dir.File("out") + "'").status, 0);
    WhileModal([&] { return run.window.finish() ? 1 : 0; }, [](QWidget* result) { result->close(); });
    EXPECT_EQ(run.window.result(), QDialog::Accepted);
    EXPECT_TRUE(run.stream.Errors().empty());
    for (const auto& f : run.session.PlannedFiles())
        EXPECT_TRUE(exists(f)) << f;
    EXPECT_EQ(run.session.WrittenFiles(), run.session.PlannedFiles());
}
