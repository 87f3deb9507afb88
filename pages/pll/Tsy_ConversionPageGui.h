#pragma once
// What the controllers of the two conversion pages share: the clock's combo
// box read and written through the page, the picture redrawn as it changes,
// More Info shown and Advanced hidden, the page reloaded on every visit and
// stored on Next. Each controller adds its form and its picture.

#include "gui/Gq_WizardPage.h"

class QComboBox;
class QString;
class Tsy_ConversionPage;

class Tsy_ConversionPageGui : public Gq_WizardPage {
    Q_OBJECT
public:
    void onActive() override;
    void dataToWidgets() override;
    void widgetsToData() override;
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

public slots:
    void OnComboClk(const QString& text);

protected:
    Tsy_ConversionPageGui(Tsy_ConversionPage* page, const char* pageName);

    // The form's clock combo box; asking for it builds the form.
    virtual QComboBox* clockCombo() const = 0;
    virtual void showPicture() = 0;
    // Called by buildPageWidget once the form exists.
    void connectClockCombo(QComboBox* combo);

private:
    Tsy_ConversionPage* page_;
    bool writing_ = false;
};
