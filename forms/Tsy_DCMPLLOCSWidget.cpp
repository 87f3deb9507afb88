#include "Tsy_DCMPLLOCSWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char* const kOutputs[Tsy_DCMPLLOCSWidget::kRows] = {"CLKOUT0",    "CLKOUT1",    "CLKOUT2",    "CLKOUT3",
                                                          "CLKOUT4",    "CLKOUT5",    "CLKOUTDCM0", "CLKOUTDCM1",
                                                          "CLKOUTDCM2", "CLKOUTDCM3", "CLKOUTDCM4", "CLKOUTDCM5"};

template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

Tsy_DCMPLLOCSWidget::Tsy_DCMPLLOCSWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName("Tsy_DCMPLLOCSWidget");
    auto* top = new QVBoxLayout(this);
    TextLabelCLKIN1 = named(new QLabel(this), "TextLabelCLKIN1");
    TextLabelCLKIN2 = named(new QLabel(this), "TextLabelCLKIN2");
    top->addWidget(TextLabelCLKIN1);
    top->addWidget(TextLabelCLKIN2);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(12);
    TextLabelTitleOutputClock = head(grid, 0, "TextLabelTitleOutputClock");
    TextLabelTitleFout1 = head(grid, 1, "TextLabelTitleFout1");
    TextLabelTitleFout2 = head(grid, 2, "TextLabelTitleFout2");
    TextLabelDivide = head(grid, 3, "TextLabelDivide");
    TextLabelTitlePhase = head(grid, 4, "TextLabelTitlePhase");
    TextLabelTitleDutyCycle = head(grid, 5, "TextLabelTitleDutyCycle");
    TextLabelTitleJitter = head(grid, 6, "TextLabelTitleJitter");
    for (int r = 0; r < kRows; ++r) {
        const QString out = kOutputs[r];
        TextLabelOutput[r] = named(new QLabel(this), "TextLabel" + out);
        TextLabelFout1[r] = named(new QLabel(this), "TextLabelFout1" + out);
        TextLabelFout2[r] = named(new QLabel(this), "TextLabelFout2" + out);
        SpinBoxDivide[r] = named(new QSpinBox(this), "SpinBoxCLKOUT_DIVIDE" + out);
        ComboBoxPhase[r] = named(new QComboBox(this), "ComboBoxPhase" + out);
        ComboBoxDutyCycle[r] = named(new QComboBox(this), "ComboBoxDutyCycle" + out);
        TextLabelJitter[r] = named(new QLabel(this), "TextLabelJitter" + out);
        SpinBoxDivide[r]->setRange(1, 128);
        QWidget* cells[] = {TextLabelOutput[r],     TextLabelFout1[r],       TextLabelFout2[r], SpinBoxDivide[r],
                            ComboBoxPhase[r], ComboBoxDutyCycle[r], TextLabelJitter[r]};
        for (int c = 0; c < 7; ++c)
            grid->addWidget(cells[c], r + 1, c);
    }
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    PushButtonViewImage = named(new QPushButton(this), "PushButtonViewImage");
    buttons->addWidget(PushButtonViewImage);
    top->addLayout(buttons);
    top->addStretch();
    retranslateUi();
}

QLabel* Tsy_DCMPLLOCSWidget::head(QGridLayout* grid, int column, const char* name)
{
    QLabel* label = named(new QLabel(this), name);
    label->setAlignment(Qt::AlignCenter);
    grid->addWidget(label, 0, column);
    return label;
}

void Tsy_DCMPLLOCSWidget::retranslateUi()
{
    setWindowTitle("Corvane Pendra - PLL Output Clock Settings");
    TextLabelCLKIN1->setText("CLKIN1 Input Frequency: 100 MHz");
    TextLabelCLKIN2->setText("CLKIN2 Input Frequency: 100 MHz");
    TextLabelTitleOutputClock->setText("<b>PLL<br>Output Clock</b>");
    TextLabelTitleFout1->setText("<b>Output<br>Frequency 1</b>");
    TextLabelTitleFout2->setText("<b>Output<br>Frequency 2</b>");
    TextLabelDivide->setText("<b>CLKOUT_<br>DIVIDE</b>");
    TextLabelTitlePhase->setText("<b>CLKOUT_<br>PHASE</b>");
    TextLabelTitleDutyCycle->setText("<b>CLKOUT_<br>DUTY_CYCLE</b>");
    TextLabelTitleJitter->setText("<b>Estimated<br>Jitter</b>");
    for (int r = 0; r < kRows; ++r) {
        TextLabelOutput[r]->setText(kOutputs[r]);
        TextLabelFout1[r]->setText("0.0 MHz");
        TextLabelFout2[r]->setText("0.0 MHz");
        TextLabelJitter[r]->setText(".1 ns");
    }
    PushButtonViewImage->setText("View Sample Phases");
}

void Tsy_DCMPLLOCSWidget_Imp::showRow(int row, bool show)
{
    QWidget* cells[] = {TextLabelOutput[row], TextLabelFout1[row],    TextLabelFout2[row],  SpinBoxDivide[row],
                        ComboBoxPhase[row],   ComboBoxDutyCycle[row], TextLabelJitter[row]};
    for (QWidget* w : cells)
        w->setVisible(show);
}

void Tsy_DCMPLLOCSWidget_Imp::showInput(int input, bool show)
{
    (input == 0 ? TextLabelCLKIN1 : TextLabelCLKIN2)->setVisible(show);
    (input == 0 ? TextLabelTitleFout1 : TextLabelTitleFout2)->setVisible(show);
}
