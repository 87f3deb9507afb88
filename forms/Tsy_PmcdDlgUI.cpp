#include "Tsy_PmcdDlgUI.h"

// Gathers the generated controls of both PMCDs into arrays indexed by PMCD, then pin, so they can
// be reached by number. The accessors map any PMCD other than 1 to the first one and return null
// for an index out of range.
Tsy_PmcdDlgUI::Tsy_PmcdDlgUI(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    clka_ = {TextLabelPmcd1CLKA, TextLabelPmcd2CLKA};
    // CLKA has no check box, so index 0 of each row is null, and inputBox(pmcd, 0) returns null
    // too.
    inputBox_ = {{{nullptr, CheckBoxPmcd1CLKB, CheckBoxPmcd1CLKC, CheckBoxPmcd1CLKD},
                  {nullptr, CheckBoxPmcd2CLKB, CheckBoxPmcd2CLKC, CheckBoxPmcd2CLKD}}};
    inputCombo_ = {{{ComboBoxPmcd1CLKA, ComboBoxPmcd1CLKB, ComboBoxPmcd1CLKC, ComboBoxPmcd1CLKD},
                    {ComboBoxPmcd2CLKA, ComboBoxPmcd2CLKB, ComboBoxPmcd2CLKC, ComboBoxPmcd2CLKD}}};
    // Output indexes 0 to 6 follow this order, with CLKA1 first and CLKD1 last.
    outputBox_ = {{{CheckBoxPmcd1CLKA1, CheckBoxPmcd1CLKA1D2, CheckBoxPmcd1CLKA1D4, CheckBoxPmcd1CLKA1D8,
                    CheckBoxPmcd1CLKB1, CheckBoxPmcd1CLKC1, CheckBoxPmcd1CLKD1},
                   {CheckBoxPmcd2CLKA1, CheckBoxPmcd2CLKA1D2, CheckBoxPmcd2CLKA1D4, CheckBoxPmcd2CLKA1D8,
                    CheckBoxPmcd2CLKB1, CheckBoxPmcd2CLKC1, CheckBoxPmcd2CLKD1}}};
    frame_ = {FramePmcd1, FramePmcd2};
}

Tsy_PmcdDlgUI::~Tsy_PmcdDlgUI() = default;

QCheckBox* Tsy_PmcdDlgUI::inputBox(int pmcd, int input) const
{
    return input >= 0 && input < kInputs ? inputBox_[side(pmcd)][input] : nullptr;
}

QComboBox* Tsy_PmcdDlgUI::inputCombo(int pmcd, int input) const
{
    return input >= 0 && input < kInputs ? inputCombo_[side(pmcd)][input] : nullptr;
}

QCheckBox* Tsy_PmcdDlgUI::outputBox(int pmcd, int output) const
{
    return output >= 0 && output < kOutputs ? outputBox_[side(pmcd)][output] : nullptr;
}
