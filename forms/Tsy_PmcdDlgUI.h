#pragma once
// The Phase-Matched Clock Divider form: the mode, and for each of the two
// PMCDs its four inputs with their DCM clocks, a drawing of the PMCD and its
// seven outputs; under them the note naming the feedback output.

#include "ui_Tsy_PmcdDlgUI.h"

#include <QWidget>

#include <array>

class Tsy_PmcdDlgUI : public QWidget, public Ui::Tsy_PmcdDlgUIForm {
    Q_OBJECT
public:
    static constexpr int kInputs = 4;
    static constexpr int kOutputs = 7;

    explicit Tsy_PmcdDlgUI(QWidget* parent = nullptr);
    ~Tsy_PmcdDlgUI() override;

    // The controls of PMCD 1 (0) and PMCD 2 (1). CLKA is always used, so its
    // input has a caption where the others have a check box.
    QLabel* inputLabel(int pmcd) const { return clka_[side(pmcd)]; }
    QCheckBox* inputBox(int pmcd, int input) const; // input 1..3 (CLKB..CLKD)
    QComboBox* inputCombo(int pmcd, int input) const;
    QCheckBox* outputBox(int pmcd, int output) const;
    QFrame* symbolFrame(int pmcd) const { return frame_[side(pmcd)]; }

private:
    static int side(int pmcd) { return pmcd == 1 ? 1 : 0; }

    template <typename W, int N>
    using PerPmcd = std::array<std::array<W*, N>, 2>;

    std::array<QLabel*, 2> clka_ = {};
    PerPmcd<QCheckBox, kInputs> inputBox_ = {}; // none for CLKA
    PerPmcd<QComboBox, kInputs> inputCombo_ = {};
    PerPmcd<QCheckBox, kOutputs> outputBox_ = {};
    std::array<QFrame*, 2> frame_ = {};
};
