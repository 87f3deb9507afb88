#pragma once
// The PLL Output Clock Settings page in the wizard window: moves the values
// between the page and its form and asks the page to recompute when a divide
// value changes. Made only when the wizard has a window.

#include "gui/Gq_WizardPage.h"
#include "pages/pll/Tsy_PLLOCS.h"

class QWidget;
class Tsy_DCMPLLOCSWidget_Imp;

class Tsy_PLLOCSGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_PLLOCSGui(Tsy_PLLOCS* page, QWidget* parent);
    ~Tsy_PLLOCSGui() override;

    Tsy_PLLOCS* page() const { return page_; }
    Tsy_DCMPLLOCSWidget_Imp* form() const;

    void onActive() override;
    void dataToWidgets() override;
    void widgetsToData() override;
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

public slots:
    void OnSpinBoxCLKOUT_DIVIDE0() { divideChanged(0); }
    void OnSpinBoxCLKOUT_DIVIDE1() { divideChanged(1); }
    void OnSpinBoxCLKOUT_DIVIDE2() { divideChanged(2); }
    void OnSpinBoxCLKOUT_DIVIDE3() { divideChanged(3); }
    void OnSpinBoxCLKOUT_DIVIDE4() { divideChanged(4); }
    void OnSpinBoxCLKOUT_DIVIDE5() { divideChanged(5); }
    void OnViewImage();

protected:
    QWidget* buildPageWidget() override;

private:
    void init();
    void divideChanged(int pair);
    void showUsedRowsAndInputs();
    void writeRow(int row);

    Tsy_PLLOCS* page_;
    Tsy_DCMPLLOCSWidget_Imp* form_ = nullptr;
    // Clear while the controller writes the form, so that the spin boxes it
    // sets do not come back as the designer's changes.
    bool ready_ = false;
    // What each divide box was set to: a stored value outside the box's
    // range (a hand-written design) stays the page's until the user picks
    // another, so that Next refuses it rather than storing the box's limit.
    int shownDivide_[Tsy_PLLOCS::kRows] = {};
};
