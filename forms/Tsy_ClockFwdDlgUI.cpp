/*
 * Builds the Clock Forwarding form in code. The left column holds the clock and DDR combo boxes,
 * the C0 and C1 clock boxes, the ODDR check box and an ODDR group box with three radio pairs. A
 * picture frame to its right takes all spare width. The members for the pairs are copied out of
 * MakeRadioPair's results before retranslateUi, called last, sets every caption through them.
 */
#include "Tsy_ClockFwdDlgUI.h"

#include "Tsy_AppFormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using Tsy_AppForm::MakeRadioPair;
using Tsy_AppForm::Named;

Tsy_ClockFwdDlgUI::Tsy_ClockFwdDlgUI(QWidget* parent) : QWidget(parent)
{
    setObjectName("Tsy_ClockFwdDlgUI");
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    // The column keeps its natural width, and the picture frame, added with stretch 1, takes the
    // rest.
    top->addLayout(left, 0);

    TextLabelClk = Named<QLabel>(this, "TextLabelClk");
    ComboBoxClk = Named<QComboBox>(this, "ComboBoxClk");
    TextLabelClk->setBuddy(ComboBoxClk);
    TextLabelDDR = Named<QLabel>(this, "TextLabelDDR");
    ComboBoxDDR = Named<QComboBox>(this, "ComboBoxDDR");
    TextLabelDDR->setBuddy(ComboBoxDDR);
    // The casts give the braced list one element type; pointers to a label and to a combo box
    // alone would leave the list's type undeducible.
    for (QWidget* w : {static_cast<QWidget*>(TextLabelClk), static_cast<QWidget*>(ComboBoxClk),
                       static_cast<QWidget*>(TextLabelDDR), static_cast<QWidget*>(ComboBoxDDR)})
        left->addWidget(w);

    auto* clocks = new QHBoxLayout();
    GroupBoxC0 = Named<QGroupBox>(this, "GroupBoxC0");
    auto* c0 = new QVBoxLayout(GroupBoxC0);
    RadioButtonCLK0 = Named<QRadioButton>(GroupBoxC0, "RadioButtonCLK0");
    RadioButtonCLK2X = Named<QRadioButton>(GroupBoxC0, "RadioButtonCLK2X");
    RadioButtonCLKFX = Named<QRadioButton>(GroupBoxC0, "RadioButtonCLKFX");
    // The three buttons share GroupBoxC0 as parent, so auto-exclusivity makes them one choice,
    // separate from the two in GroupBoxC1.
    for (QRadioButton* r : {RadioButtonCLK0, RadioButtonCLK2X, RadioButtonCLKFX})
        c0->addWidget(r);
    GroupBoxC1 = Named<QGroupBox>(this, "GroupBoxC1");
    auto* c1 = new QVBoxLayout(GroupBoxC1);
    RadioButtonCLK180 = Named<QRadioButton>(GroupBoxC1, "RadioButtonCLK180");
    RadioButtonInversion = Named<QRadioButton>(GroupBoxC1, "RadioButtonInversion");
    c1->addWidget(RadioButtonCLK180);
    c1->addWidget(RadioButtonInversion);
    // GroupBoxC0's three buttons make the row taller, and this stretch keeps C1's two buttons at
    // the top.
    c1->addStretch(1);
    clocks->addWidget(GroupBoxC0);
    clocks->addWidget(GroupBoxC1);
    left->addLayout(clocks);

    CheckBoxODDR = Named<QCheckBox>(this, "CheckBoxODDR");
    left->addWidget(CheckBoxODDR);
    GroupBoxOddr = Named<QGroupBox>(this, "GroupBoxOddr");
    auto* oddr = new QGridLayout(GroupBoxOddr);
    // The six buttons share GroupBoxOddr as parent, so the separate button groups are what keep
    // INIT, edge and reset independent.
    auto init = MakeRadioPair(GroupBoxOddr, "TextLabelInit", "RadioButtonInit0", "RadioButtonInit1");
    auto edge = MakeRadioPair(GroupBoxOddr, "TextLabelEdge", "RadioButtonOppositeEdge", "RadioButtonSameEdge");
    auto reset = MakeRadioPair(GroupBoxOddr, "TextLabelReset", "RadioButtonAsync", "RadioButtonSync");
    int row = 0;
    // init goes in row 0, edge in row 1 and reset in row 2, with the caption in column 0 and the
    // buttons in columns 1 and 2.
    for (const auto& pair : {init, edge, reset}) {
        oddr->addWidget(pair.caption, row, 0);
        oddr->addWidget(pair.first, row, 1);
        oddr->addWidget(pair.second, row, 2);
        ++row;
    }
    // retranslateUi dereferences these members, so they are set from the pairs before it runs.
    TextLabelInit = init.caption;
    RadioButtonInit0 = init.first;
    RadioButtonInit1 = init.second;
    TextLabelEdge = edge.caption;
    RadioButtonOppositeEdge = edge.first;
    RadioButtonSameEdge = edge.second;
    TextLabelReset = reset.caption;
    RadioButtonAsync = reset.first;
    RadioButtonSync = reset.second;
    left->addWidget(GroupBoxOddr);
    // The stretch pushes spare height below the ODDR box, so the controls stay packed at the top.
    left->addStretch(1);

    FramePicture = new Tsy_PictureFrame(this);
    FramePicture->setObjectName("FramePicture");
    top->addWidget(FramePicture, 1);
    retranslateUi();
}

// Unlike the Board Deskew form, this one titles the ODDR group box and writes the edge caption
// with a colon.
void Tsy_ClockFwdDlgUI::retranslateUi()
{
    setWindowTitle("Corvane Pendra - Clock Forwarding / Board Deskew");
    TextLabelClk->setText("Select clock:");
    TextLabelDDR->setText("DDR flip-flop selection:");
    GroupBoxC0->setTitle("Select C0");
    RadioButtonCLK0->setText("CLK0");
    RadioButtonCLK2X->setText("CLK2X");
    RadioButtonCLKFX->setText("CLKFX");
    GroupBoxC1->setTitle("Select C1");
    RadioButtonCLK180->setText("CLK180");
    RadioButtonInversion->setText("Use DDR local inversion");
    CheckBoxODDR->setText("Use ODDR");
    GroupBoxOddr->setTitle("ODDR");
    TextLabelInit->setText("INIT Value:");
    RadioButtonInit0->setText("0");
    RadioButtonInit1->setText("1");
    TextLabelEdge->setText("Clock Edge Mode:");
    RadioButtonOppositeEdge->setText("Opposite Edge");
    RadioButtonSameEdge->setText("Same Edge");
    TextLabelReset->setText("Reset Type:");
    RadioButtonAsync->setText("Asynchronous");
    RadioButtonSync->setText("Synchronous");
}
