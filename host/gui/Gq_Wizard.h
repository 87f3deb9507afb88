#pragma once
// The wizard window: a stack of pages with More Info, Advanced, Back, Next,
// Finish and Cancel. Back and Next carry the names of the neighbouring pages.

#include <QDialog>
#include <QList>

#include <functional>

class Gq_WizardPage;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

class Gq_Wizard : public QDialog {
    Q_OBJECT
public:
    enum Button { MoreInfo, Advanced, Back, Next, Finish, Cancel };

    explicit Gq_Wizard(QWidget* parent = nullptr);
    ~Gq_Wizard() override;

    // The window title is the current page's name after the caption; a page
    // may set its own caption while it is shown.
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void showMoreInfo(bool show);
    void showAdvanced(bool show);
    void enableMoreInfo(bool enable);
    void enableAdvanced(bool enable);
    // A line under the page title that stays for the whole run (what the
    // wizard runs without, for instance); empty hides it.
    void setNote(const QString& note);
    QString note() const;
    // Appends the page and its widget; the window takes no ownership of the
    // controller, only of the widget once shown.
    void addPage(Gq_WizardPage* page);

    int pageCount() const { return pages_.size(); }
    Gq_WizardPage* page(int index) const;
    Gq_WizardPage* currentPage() const;
    int currentIndex() const { return current_; }
    QPushButton* button(Button which) const;

    // Shows the first page that is not hidden.
    void start();
    // The actions of the buttons; each returns whether it moved on.
    bool goNext();
    bool goBack();
    bool finish();

    // Run when Finish is pressed after the current page agreed; true closes
    // the window with Accepted.
    void setFinishHandler(std::function<bool()> handler) { finishHandler_ = std::move(handler); }

    // A panel beside the pages (the window takes it); null removes it.
    void setSidePanel(QWidget* panel);
    QWidget* sidePanel() const { return side_; }

    // Whether the designer changed anything since the window opened: an
    // edit on a page, or a dialog of a page closed with OK.
    bool isModified() const { return modified_; }
    void setModified(bool modified);
    // Asked before Cancel or Escape discards changes; true discards. The
    // default asks in a message box.
    void setDiscardQuestion(std::function<bool()> ask) { askDiscard_ = std::move(ask); }

signals:
    // Anything the designer changed on a page, as it happens.
    void edited();
    // A page became the current page.
    void pageShown(int index);

protected:
    void reject() override;
    void childEvent(QChildEvent* event) override;

private:
    void makeTitle();
    void makePageStack();
    void makeButtons();
    void connectButtons();
    QHBoxLayout* buttonRow() const;
    void layOutWindow();

    void showPage(int index);
    bool enter(int index, int step);
    bool moveTo(int index, int step);
    int neighbour(int from, int step) const;
    QString buttonName(int to, int step) const;
    void updateButtons();
    void forgetPage(QObject* gone);
    void watchEdits(QWidget* form);
    void watchDialog(QObject* child);
    void noteEdit();
    bool mayDiscard();
    void setButtonText(QPushButton* button, const QString& text);

    QList<Gq_WizardPage*> pages_;
    int current_ = -1;
    QStackedWidget* stack_ = nullptr;
    QWidget* blank_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* note_ = nullptr;
    QHBoxLayout* body_ = nullptr;
    QWidget* side_ = nullptr;
    QPushButton* buttons_[6] = {};
    std::function<bool()> finishHandler_;
    std::function<bool()> askDiscard_;
    QString caption_;
    bool modified_ = false;
    bool enteringPage_ = false;
};
