#pragma once
// The PLL Advanced form: compensation mode, reconfiguration pins and the
// CLKOUTDCM outputs, as a dialog that remembers its place.

#include "gui/Gq_Dialog.h"
#include "ui_Tsy_DCMPLLAdvancedDialogBase.h"

class Tsy_DCMPLLAdvancedDialogBase : public Gq_Dialog, public Ui::Tsy_DCMPLLAdvancedDialogBaseForm {
    Q_OBJECT
public:
    explicit Tsy_DCMPLLAdvancedDialogBase(QWidget* parent = nullptr);
    ~Tsy_DCMPLLAdvancedDialogBase() override;
};
