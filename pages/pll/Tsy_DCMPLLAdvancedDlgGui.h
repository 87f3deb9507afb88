#pragma once
// The PLL Advanced dialog of PLL General Setup: the compensation mode, the
// reconfiguration port and the CLKOUTDCM outputs. It edits the page's
// settings only when the designer presses OK, and never the design itself.

#include "Tsy_DCMPLLAdvancedDialogBase.h"

class Tsy_DCMPLLGSGui;

class Tsy_DCMPLLAdvancedDlgGui : public Tsy_DCMPLLAdvancedDialogBase {
    Q_OBJECT
public:
    explicit Tsy_DCMPLLAdvancedDlgGui(Tsy_DCMPLLGSGui* setup, QWidget* parent = nullptr);
    ~Tsy_DCMPLLAdvancedDlgGui() override;

    // The form from the page's settings and the block's compensation modes.
    void Fill();

public slots:
    void onOk();
    void onMoreInfo();

private:
    Tsy_DCMPLLGSGui* setup_;
};
