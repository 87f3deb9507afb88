/*
 * Helpers that drive Qt widgets through QTest as a user would, and check what those widgets show.
 * The waiting helpers spin the event loop until a window, a condition or a modal window appears.
 * The input helpers send key and mouse events. PageWindow hosts one page's form in a wizard.
 */
#include "support/GuiTest.h"

#include "gui/Gq_HelpViewer.h"
#include "wiz/Tsy_WizPage.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

bool ShowAndActivate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool Eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 5000);
}

int WhileModal(const std::function<int()>& open, const std::function<void(QWidget*)>& answer)
{
    // The timer fires every 10 ms inside open()'s nested event loop. answered is set and the timer
    // stopped before answer runs, so an event loop that answer spins cannot hand over a modal
    // again. The lambda's reference captures of locals hold only because poll is deleted before
    // they go.
    auto* poll = new QTimer;
    bool answered = false;
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || answered)
            return;
        answered = true;
        poll->stop();
        answer(modal);
    });
    poll->start(10);
    int r = open();
    delete poll;
    EXPECT_TRUE(answered) << "no modal window appeared";
    return r;
}

void Retype(QWidget* field, const QString& text)
{
    // Widgets of other kinds are not cleared, so the typed text is added to what they hold.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->clearEditText();
    }
    QTest::keyClicks(field, text);
}

void Pick(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(8, box->height() / 2));
}

void ExpectFits(QWidget* root, bool inside)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
        EXPECT_TRUE(!inside || w->parentWidget()->rect().contains(w->geometry()));
    }
}

QString ShownHelpTopic()
{
    QWidget* help = Gq_HelpViewer::currentWindow();
    auto* browser = help ? help->findChild<QTextBrowser*>("HelpBrowser") : nullptr;
    return browser ? browser->source().fileName() : QString();
}

bool Choose(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // Home goes to the first entry, then at most count+1 Down presses follow. With three entries
    // and no match, the loop ends after four presses and returns false.
    for (int i = 0; i <= combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    return combo->currentText() == text;
}

QStringList Items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

void Snap(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("PENDRA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QApplication::processEvents(); // layouts settle on the next turn of the loop
    widget->grab().save(QString("%1/%2.png").arg(dir, name));
}

PageWindow::PageWindow(Tsy_WizPage* page)
{
    after.setPageName("Summary");
    after.setPageWidget(new QLabel("next"));
    // gui is assigned inside the condition. If the page is null or its form cannot be made, the
    // window gets no pages, is never shown, and active stays false.
    if (!page || !page->CreateGui(&window) || !(gui = page->GetGui()))
        return;
    window.addPage(gui);
    window.addPage(&after);
    active = ShowAndActivate(&window);
    window.start();
}

PageWindow::~PageWindow()
{
    window.hide();
}
