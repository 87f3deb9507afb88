#pragma once
// The form of the PLL Output Clock Settings page: the input frequencies, and
// a grid of one row per PLL output with its two output frequencies, its
// counter's divide value, phase and duty cycle and its estimated jitter.

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;

class Tsy_DCMPLLOCSWidget : public QWidget {
public:
    static constexpr int kRows = 12;

    explicit Tsy_DCMPLLOCSWidget(QWidget* parent = nullptr);
    // Sets every caption, head and placeholder text.
    void retranslateUi();

    QLabel* TextLabelCLKIN1;
    QLabel* TextLabelCLKIN2;
    QLabel* TextLabelTitleOutputClock;
    QLabel* TextLabelTitleFout1;
    QLabel* TextLabelTitleFout2;
    QLabel* TextLabelDivide;
    QLabel* TextLabelTitlePhase;
    QLabel* TextLabelTitleDutyCycle;
    QLabel* TextLabelTitleJitter;
    QLabel* TextLabelOutput[kRows];
    QLabel* TextLabelFout1[kRows];
    QLabel* TextLabelFout2[kRows];
    QSpinBox* SpinBoxDivide[kRows];
    QComboBox* ComboBoxPhase[kRows];
    QComboBox* ComboBoxDutyCycle[kRows];
    QLabel* TextLabelJitter[kRows];
    QPushButton* PushButtonViewImage;

private:
    QLabel* head(QGridLayout* grid, int column, const char* name);
};

// The form subclass the page controller drives; it shows or hides whole rows
// and the second frequency column.
class Tsy_DCMPLLOCSWidget_Imp : public Tsy_DCMPLLOCSWidget {
public:
    explicit Tsy_DCMPLLOCSWidget_Imp(QWidget* parent = nullptr) : Tsy_DCMPLLOCSWidget(parent) {}
    void showRow(int row, bool show);
    void showInput(int input, bool show);
};
