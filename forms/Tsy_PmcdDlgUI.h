#pragma once
// The Phase-Matched Clock Divider form: the mode, and for each of the two
// PMCDs its four inputs with their DCM clocks, a drawing of the PMCD and its
// seven outputs; under them the note naming the feedback output.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

class Tsy_PmcdDlgUI : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInputs = 4;
    static constexpr int kOutputs = 7;

    explicit Tsy_PmcdDlgUI(QWidget* parent = nullptr);
    ~Tsy_PmcdDlgUI() override;

    // Every caption and label, with the accelerators.
    void retranslateUi();

    // The controls of PMCD 1 (0) and PMCD 2 (1). CLKA is always used, so its
    // input has a caption where the others have a check box.
    QLabel* inputLabel(int pmcd) const { return CLKA_[pmcd]; }
    QCheckBox* inputBox(int pmcd, int input) const; // input 1..3 (CLKB..CLKD)
    QComboBox* inputCombo(int pmcd, int input) const;
    QCheckBox* outputBox(int pmcd, int output) const;
    QFrame* symbolFrame(int pmcd) const { return frame_[pmcd]; }

    QGroupBox* GroupBoxPmcdConfig;
    QRadioButton* RadioButtonSingle;
    QRadioButton* RadioButtonParallel;
    QLabel* TextLabelPmcd1;
    QLabel* TextLabelPmcd2;
    QCheckBox* CheckBoxPmcd1CLKA1;
    QCheckBox* CheckBoxPmcd1CLKA1D2;
    QCheckBox* CheckBoxPmcd1CLKA1D4;
    QCheckBox* CheckBoxPmcd1CLKA1D8;
    QCheckBox* CheckBoxPmcd1CLKB1;
    QCheckBox* CheckBoxPmcd1CLKC1;
    QCheckBox* CheckBoxPmcd1CLKD1;
    QCheckBox* CheckBoxPmcd1CLKB;
    QCheckBox* CheckBoxPmcd1CLKC;
    QCheckBox* CheckBoxPmcd1CLKD;
    QCheckBox* CheckBoxPmcd2CLKA1;
    QCheckBox* CheckBoxPmcd2CLKA1D2;
    QCheckBox* CheckBoxPmcd2CLKA1D4;
    QCheckBox* CheckBoxPmcd2CLKA1D8;
    QCheckBox* CheckBoxPmcd2CLKB1;
    QCheckBox* CheckBoxPmcd2CLKC1;
    QCheckBox* CheckBoxPmcd2CLKD1;
    QCheckBox* CheckBoxPmcd2CLKB;
    QCheckBox* CheckBoxPmcd2CLKC;
    QCheckBox* CheckBoxPmcd2CLKD;
    QComboBox* ComboBoxPmcd1CLKA;
    QComboBox* ComboBoxPmcd1CLKB;
    QComboBox* ComboBoxPmcd1CLKC;
    QComboBox* ComboBoxPmcd1CLKD;
    QComboBox* ComboBoxPmcd2CLKA;
    QComboBox* ComboBoxPmcd2CLKB;
    QComboBox* ComboBoxPmcd2CLKC;
    QComboBox* ComboBoxPmcd2CLKD;
    QFrame* FramePmcd1;
    QFrame* FramePmcd2;
    QLabel* TextLabelPmcdFb;

private:
    QWidget* buildPmcd(int pmcd);

    QLabel* CLKA_[2] = {};
    QLabel* inputCaption_[2] = {};
    QFrame* frame_[2] = {};
};
