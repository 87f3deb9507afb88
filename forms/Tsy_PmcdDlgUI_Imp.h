#pragma once
// The Phase-Matched Clock Divider form with each PMCD drawn between its input
// and output controls: the primitive, the instance, and every pin level with
// its control, the pins in use drawn solid and the others greyed.

#include "Tsy_PmcdDlgUI.h"

class Tsy_PmcdDlgUI_Imp : public Tsy_PmcdDlgUI {
    Q_OBJECT
public:
    struct Symbol {
        QString instance = QStringLiteral("PMCD_INST");
        bool enabled = true;
        bool inputs[kInputs] = {true, false, false, false};
        bool outputs[kOutputs] = {true, false, false, false, false, false, false};
    };

    explicit Tsy_PmcdDlgUI_Imp(QWidget* parent = nullptr);
    ~Tsy_PmcdDlgUI_Imp() override;

    void setSymbol(int pmcd, const Symbol& symbol);
    const Symbol& symbol(int pmcd) const { return symbols_[pmcd == 1 ? 1 : 0]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The height of a control's centre in the frame of PMCD pmcd.
    int levelOf(int pmcd, const QWidget* control) const;
    void paintSymbol(int pmcd, QPainter& painter) const;

    Symbol symbols_[2];
};
