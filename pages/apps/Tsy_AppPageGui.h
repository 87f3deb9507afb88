#pragma once
// What the controllers of the application pages share: the wizard buttons
// they show, the load when the page is shown and the store at Next, the
// form read back before Back, the help topic, the pictures they ask the
// registry for, and the form built when the page is first shown. The board
// deskew and clock forwarding pages share more: the DDR flip-flop, its two
// clocks and the ODDR options, under the same names on both forms.

#include "gui/Gq_WizardPage.h"
#include "port/StringBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QString>

#include <utility>

class Tsy_DCMwizPage;

class Tsy_AppPageGui : public Gq_WizardPage {
    Q_OBJECT
public:
    ~Tsy_AppPageGui() override;

    // More Info shown and enabled, Advanced hidden and disabled; the page
    // loaded from the design and shown.
    void onActive() override;
    // The form read, then stored; the page stays when the store refuses.
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;
    // Fills the form from the page; the signals the form sends meanwhile
    // are not the user's.
    void dataToWidgets() final;

protected:
    Tsy_AppPageGui(Tsy_DCMwizPage& page, const char* pageName, const char* helpTopic);

    virtual void load() = 0;
    virtual bool store() = 0;
    virtual void fillForm() = 0;
    bool filling() const { return filling_; }

    // The picture of that name when the registry has it; otherwise the page
    // says so and the default stands in.
    QString pictureOrDefault(const StringBase& name, const char* fallback);

private:
    Tsy_DCMwizPage& wizPage_;
    const char* helpTopic_;
    bool filling_ = false;
};

// The pages that forward a clock through a DDR flip-flop or an ODDR
// register: every choice on their forms is read at once and the whole form
// shown again, and so is what the store at Next settled.
class Tsy_DdrPageGui : public Tsy_AppPageGui {
    Q_OBJECT
public:
    bool onNext() override;

public slots:
    void OnRadioDCM1clk0() { choiceChanged(); }
    void OnRadioDCM1clk2x() { choiceChanged(); }
    void OnRadioDCM1clk180() { choiceChanged(); }
    void OnRadioDCM1inversion() { choiceChanged(); }
    void OnCheckODDR() { choiceChanged(); }
    void OnRadioDDRinit0() { choiceChanged(); }
    void OnRadioDDRinit1() { choiceChanged(); }
    void OnRadioDDRoppositeEdge() { choiceChanged(); }
    void OnRadioDDRsameEdge() { choiceChanged(); }
    void OnRadioDDRasyncReset() { choiceChanged(); }
    void OnRadioDDRsyncReset() { choiceChanged(); }
    void OnComboDDR(const QString&) { choiceChanged(); }

protected:
    using Tsy_AppPageGui::Tsy_AppPageGui;

    // A control changed: read the form, settle what the choice implies, and
    // show the result. Nothing while the form is being filled.
    void choiceChanged();
    virtual void settleChoice() {}

    template <typename Form>
    void connectDdrChoices(Form* f)
    {
        const std::pair<QAbstractButton*, void (Tsy_DdrPageGui::*)()> clicks[] = {
            {f->RadioButtonCLK0, &Tsy_DdrPageGui::OnRadioDCM1clk0},
            {f->RadioButtonCLK2X, &Tsy_DdrPageGui::OnRadioDCM1clk2x},
            {f->RadioButtonCLK180, &Tsy_DdrPageGui::OnRadioDCM1clk180},
            {f->RadioButtonInversion, &Tsy_DdrPageGui::OnRadioDCM1inversion},
            {f->CheckBoxODDR, &Tsy_DdrPageGui::OnCheckODDR},
            {f->RadioButtonInit0, &Tsy_DdrPageGui::OnRadioDDRinit0},
            {f->RadioButtonInit1, &Tsy_DdrPageGui::OnRadioDDRinit1},
            {f->RadioButtonOppositeEdge, &Tsy_DdrPageGui::OnRadioDDRoppositeEdge},
            {f->RadioButtonSameEdge, &Tsy_DdrPageGui::OnRadioDDRsameEdge},
            {f->RadioButtonAsync, &Tsy_DdrPageGui::OnRadioDDRasyncReset},
            {f->RadioButtonSync, &Tsy_DdrPageGui::OnRadioDDRsyncReset},
        };
        for (const auto& [button, slot] : clicks)
            connect(button, &QAbstractButton::clicked, this, slot);
        connect(f->ComboBoxDDR, &QComboBox::textActivated, this, &Tsy_DdrPageGui::OnComboDDR);
    }
    template <typename Options, typename Form>
    static Options readOddr(const Form* f)
    {
        Options o;
        o.use = f->CheckBoxODDR->isChecked();
        o.init1 = f->RadioButtonInit1->isChecked();
        o.sameEdge = f->RadioButtonSameEdge->isChecked();
        o.syncReset = f->RadioButtonSync->isChecked();
        return o;
    }
    template <typename Options, typename Form>
    static void showOddr(Form* f, const Options& o)
    {
        f->CheckBoxODDR->setChecked(o.use);
        f->RadioButtonInit0->setChecked(!o.init1);
        f->RadioButtonInit1->setChecked(o.init1);
        f->RadioButtonOppositeEdge->setChecked(!o.sameEdge);
        f->RadioButtonSameEdge->setChecked(o.sameEdge);
        f->RadioButtonAsync->setChecked(!o.syncReset);
        f->RadioButtonSync->setChecked(o.syncReset);
    }
};

// The controller of one application page and its form. The form waits
// until the page is first shown (buildPageWidget).
template <typename Page, typename Form, typename Base = Tsy_AppPageGui>
class Tsy_AppPageGuiOf : public Base {
public:
    Form* form() const
    {
        this->pageWidget();
        return form_;
    }

protected:
    Tsy_AppPageGuiOf(Page* page, const char* pageName, const char* helpTopic)
        : Base(*page, pageName, helpTopic), page_(page)
    {
    }

    // What the page sets on its new form beyond the fixed texts: titles
    // that name the DCM, and the connections to the controller's slots.
    virtual void setUpForm() = 0;
    void load() override { page_->LoadFromBlock(); }
    bool store() override { return page_->StoreToBlock(); }

    QWidget* buildPageWidget() override
    {
        form_ = new Form();
        this->setPageWidget(form_);
        setUpForm();
        return form_;
    }

    Page* page_;
    Form* form_ = nullptr;
};
