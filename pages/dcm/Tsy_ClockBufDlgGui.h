#pragma once
// The controller of the Clock Buffers page: shows the page's buffer rows in
// the form, hands the mode buttons, Add Buffer and the sixteen View/Edit
// buttons to the rows model, and runs the View/Edit Buffer dialog when the
// model puts a buffer before the user.

#include "gui/Gq_WizardPage.h"

#include <QPointer>

class QWidget;
class Tsy_ClockBufDlg;
class Tsy_ClockBufDlgUI;
class Tsy_ClockBufRows;
class Tsy_EditBufDlgGui;

class Tsy_ClockBufDlgGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_ClockBufDlgGui(Tsy_ClockBufDlg* page, QWidget* parent);
    ~Tsy_ClockBufDlgGui() override;

    void onActive() override;
    void dataToWidgets() override;
    void widgetsToData() override;
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

    Tsy_ClockBufDlgUI* Form() const;
    Tsy_EditBufDlgGui* EditDialog() const;

public slots:
    void OnRadioUseBufgs();
    void OnRadioUseGrid();
    void OnButtonAddBuf();
    // Rows 1 to 16.
    void OnButtonEdit1() { OnButtonEdit(1); }
    void OnButtonEdit2() { OnButtonEdit(2); }
    void OnButtonEdit3() { OnButtonEdit(3); }
    void OnButtonEdit4() { OnButtonEdit(4); }
    void OnButtonEdit5() { OnButtonEdit(5); }
    void OnButtonEdit6() { OnButtonEdit(6); }
    void OnButtonEdit7() { OnButtonEdit(7); }
    void OnButtonEdit8() { OnButtonEdit(8); }
    void OnButtonEdit9() { OnButtonEdit(9); }
    void OnButtonEdit10() { OnButtonEdit(10); }
    void OnButtonEdit11() { OnButtonEdit(11); }
    void OnButtonEdit12() { OnButtonEdit(12); }
    void OnButtonEdit13() { OnButtonEdit(13); }
    void OnButtonEdit14() { OnButtonEdit(14); }
    void OnButtonEdit15() { OnButtonEdit(15); }
    void OnButtonEdit16() { OnButtonEdit(16); }

protected:
    QWidget* buildPageWidget() override;

private:
    void OnButtonEdit(int row);
    void drawRow(int r);
    void connectForm();

    Tsy_ClockBufDlg* page_;
    Tsy_ClockBufRows& rows_;
    Tsy_ClockBufDlgUI* form_ = nullptr;
    QPointer<Tsy_EditBufDlgGui> editDlg_;
    // Set while the controller writes the form, so its own changes do not
    // come back as user actions.
    bool writing_ = false;
};
