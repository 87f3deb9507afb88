/*
 * Collects the widgets of the twelve output rows, CLKOUT0 to CLKOUT5 and then CLKOUTDCM0 to
 * CLKOUTDCM5, into one list per column after setupUi. Every list uses the same order, so index 0
 * is CLKOUT0 and index 11 is CLKOUTDCM5 in each of them. showRow uses that shared index to show or
 * hide a whole row, and showInput does the same for one input clock's label and its
 * frequency-column title.
 */
#include "Tsy_DCMPLLOCSWidget.h"

Tsy_DCMPLLOCSWidget::Tsy_DCMPLLOCSWidget(QWidget* parent) : QWidget(parent)
{
    // setupUi must come first, because the lists copy the pointers it creates.
    setupUi(this);
    TextLabelOutput = {
        TextLabelCLKOUT0, TextLabelCLKOUT1, TextLabelCLKOUT2, TextLabelCLKOUT3, TextLabelCLKOUT4, TextLabelCLKOUT5,
        TextLabelCLKOUTDCM0, TextLabelCLKOUTDCM1, TextLabelCLKOUTDCM2, TextLabelCLKOUTDCM3, TextLabelCLKOUTDCM4,
        TextLabelCLKOUTDCM5};
    TextLabelFout1 = {
        TextLabelFout1CLKOUT0, TextLabelFout1CLKOUT1, TextLabelFout1CLKOUT2, TextLabelFout1CLKOUT3,
        TextLabelFout1CLKOUT4, TextLabelFout1CLKOUT5, TextLabelFout1CLKOUTDCM0, TextLabelFout1CLKOUTDCM1,
        TextLabelFout1CLKOUTDCM2, TextLabelFout1CLKOUTDCM3, TextLabelFout1CLKOUTDCM4, TextLabelFout1CLKOUTDCM5};
    TextLabelFout2 = {
        TextLabelFout2CLKOUT0, TextLabelFout2CLKOUT1, TextLabelFout2CLKOUT2, TextLabelFout2CLKOUT3,
        TextLabelFout2CLKOUT4, TextLabelFout2CLKOUT5, TextLabelFout2CLKOUTDCM0, TextLabelFout2CLKOUTDCM1,
        TextLabelFout2CLKOUTDCM2, TextLabelFout2CLKOUTDCM3, TextLabelFout2CLKOUTDCM4, TextLabelFout2CLKOUTDCM5};
    SpinBoxDivide = {
        SpinBoxCLKOUT_DIVIDECLKOUT0, SpinBoxCLKOUT_DIVIDECLKOUT1, SpinBoxCLKOUT_DIVIDECLKOUT2,
        SpinBoxCLKOUT_DIVIDECLKOUT3, SpinBoxCLKOUT_DIVIDECLKOUT4, SpinBoxCLKOUT_DIVIDECLKOUT5,
        SpinBoxCLKOUT_DIVIDECLKOUTDCM0, SpinBoxCLKOUT_DIVIDECLKOUTDCM1, SpinBoxCLKOUT_DIVIDECLKOUTDCM2,
        SpinBoxCLKOUT_DIVIDECLKOUTDCM3, SpinBoxCLKOUT_DIVIDECLKOUTDCM4, SpinBoxCLKOUT_DIVIDECLKOUTDCM5};
    ComboBoxPhase = {
        ComboBoxPhaseCLKOUT0, ComboBoxPhaseCLKOUT1, ComboBoxPhaseCLKOUT2, ComboBoxPhaseCLKOUT3, ComboBoxPhaseCLKOUT4,
        ComboBoxPhaseCLKOUT5, ComboBoxPhaseCLKOUTDCM0, ComboBoxPhaseCLKOUTDCM1, ComboBoxPhaseCLKOUTDCM2,
        ComboBoxPhaseCLKOUTDCM3, ComboBoxPhaseCLKOUTDCM4, ComboBoxPhaseCLKOUTDCM5};
    ComboBoxDutyCycle = {
        ComboBoxDutyCycleCLKOUT0, ComboBoxDutyCycleCLKOUT1, ComboBoxDutyCycleCLKOUT2, ComboBoxDutyCycleCLKOUT3,
        ComboBoxDutyCycleCLKOUT4, ComboBoxDutyCycleCLKOUT5, ComboBoxDutyCycleCLKOUTDCM0, ComboBoxDutyCycleCLKOUTDCM1,
        ComboBoxDutyCycleCLKOUTDCM2, ComboBoxDutyCycleCLKOUTDCM3, ComboBoxDutyCycleCLKOUTDCM4,
        ComboBoxDutyCycleCLKOUTDCM5};
    TextLabelJitter = {
        TextLabelJitterCLKOUT0, TextLabelJitterCLKOUT1, TextLabelJitterCLKOUT2, TextLabelJitterCLKOUT3,
        TextLabelJitterCLKOUT4, TextLabelJitterCLKOUT5, TextLabelJitterCLKOUTDCM0, TextLabelJitterCLKOUTDCM1,
        TextLabelJitterCLKOUTDCM2, TextLabelJitterCLKOUTDCM3, TextLabelJitterCLKOUTDCM4, TextLabelJitterCLKOUTDCM5};
}

// The lists are indexed without a check, so row must be from 0 to 11; show false hides all seven
// cells of the row.
void Tsy_DCMPLLOCSWidget_Imp::showRow(int row, bool show)
{
    QWidget* cells[] = {TextLabelOutput[row], TextLabelFout1[row],    TextLabelFout2[row],  SpinBoxDivide[row],
                        ComboBoxPhase[row],   ComboBoxDutyCycle[row], TextLabelJitter[row]};
    for (QWidget* w : cells)
        w->setVisible(show);
}

// Input 0 selects CLKIN1 and the first frequency title, and any other value, not only 1, selects
// CLKIN2 and the second.
void Tsy_DCMPLLOCSWidget_Imp::showInput(int input, bool show)
{
    (input == 0 ? TextLabelCLKIN1 : TextLabelCLKIN2)->setVisible(show);
    (input == 0 ? TextLabelTitleFout1 : TextLabelTitleFout2)->setVisible(show);
}
