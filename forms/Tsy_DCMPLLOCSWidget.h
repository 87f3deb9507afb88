#pragma once
// The form of the PLL Output Clock Settings page: the input frequencies, and
// a grid of one row per PLL output with its two output frequencies, its
// counter's divide value, phase and duty cycle and its estimated jitter.

#include "ui_Tsy_DCMPLLOCSWidget.h"

#include <QWidget>

#include <array>

class Tsy_DCMPLLOCSWidget : public QWidget, public Ui::Tsy_DCMPLLOCSWidgetForm {
public:
    static constexpr int kRows = 12;

    explicit Tsy_DCMPLLOCSWidget(QWidget* parent = nullptr);

    // The cells of each row, CLKOUT0 to CLKOUT5 then CLKOUTDCM0 to CLKOUTDCM5.
    std::array<QLabel*, kRows> TextLabelOutput = {};
    std::array<QLabel*, kRows> TextLabelFout1 = {};
    std::array<QLabel*, kRows> TextLabelFout2 = {};
    std::array<QSpinBox*, kRows> SpinBoxDivide = {};
    std::array<QComboBox*, kRows> ComboBoxPhase = {};
    std::array<QComboBox*, kRows> ComboBoxDutyCycle = {};
    std::array<QLabel*, kRows> TextLabelJitter = {};
};

// The form subclass the page controller drives; it shows or hides whole rows
// and the second frequency column.
class Tsy_DCMPLLOCSWidget_Imp : public Tsy_DCMPLLOCSWidget {
public:
    explicit Tsy_DCMPLLOCSWidget_Imp(QWidget* parent = nullptr) : Tsy_DCMPLLOCSWidget(parent) {}
    void showRow(int row, bool show);
    void showInput(int input, bool show);
};
