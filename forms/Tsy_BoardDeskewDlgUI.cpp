/*
 * Builds the Board Deskew form in code. It has a group box for the first DCM, holding the ODDR
 * check box, the DDR combo box, three radio pairs and the C0 and C1 clock boxes, and a group box
 * for the second DCM's feedback beside it, with a picture frame below both. Every widget gets an
 * object name. The members for the pairs are copied out of MakeRadioPair's results before
 * retranslateUi, called last, sets every caption, because it dereferences all of those members.
 */
#include "Tsy_BoardDeskewDlgUI.h"

#include "Tsy_AppFormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using Tsy_AppForm::MakeRadioPair;
using Tsy_AppForm::Named;

Tsy_BoardDeskewDlgUI::Tsy_BoardDeskewDlgUI(QWidget* parent) : QWidget(parent)
{
    setObjectName("Tsy_BoardDeskewDlgUI");
    // The two DCMs' choices side by side, the picture of the arrangement
    // below them.
    auto* top = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout();
    // Stretch 0 keeps the row of group boxes at its natural height, while the picture frame, added
    // with stretch 1, takes all spare height.
    top->addLayout(groups, 0);

    GroupBoxInst1 = Named<QGroupBox>(this, "GroupBoxInst1");
    auto* inst1 = new QVBoxLayout(GroupBoxInst1);
    CheckBoxODDR = Named<QCheckBox>(GroupBoxInst1, "CheckBoxODDR");
    inst1->addWidget(CheckBoxODDR);
    TextLabelDDR = Named<QLabel>(GroupBoxInst1, "TextLabelDDR");
    ComboBoxDDR = Named<QComboBox>(GroupBoxInst1, "ComboBoxDDR");
    // The buddy lets the label's mnemonic move focus to the combo box.
    TextLabelDDR->setBuddy(ComboBoxDDR);
    inst1->addWidget(TextLabelDDR);
    inst1->addWidget(ComboBoxDDR);

    // The three ODDR pairs live in one plain widget, so hiding or disabling it affects all of them
    // at once.
    WidgetOddrOptions = Named<QWidget>(GroupBoxInst1, "WidgetOddrOptions");
    auto* oddr = new QGridLayout(WidgetOddrOptions);
    // Zero margins keep the grid flush with the other controls of the group box.
    oddr->setContentsMargins(0, 0, 0, 0);
    // All six buttons share one parent, so only the separate button groups keep the INIT, edge and
    // reset choices independent of one another.
    auto init = MakeRadioPair(WidgetOddrOptions, "TextLabelInit", "RadioButtonInit0", "RadioButtonInit1");
    auto edge = MakeRadioPair(WidgetOddrOptions, "TextLabelEdge", "RadioButtonOppositeEdge", "RadioButtonSameEdge");
    auto reset = MakeRadioPair(WidgetOddrOptions, "TextLabelReset", "RadioButtonAsync", "RadioButtonSync");
    int row = 0;
    // The list copies the three structs, but only their pointers, so the widgets placed here are
    // the ones kept below; init fills row 0, edge row 1 and reset row 2, with the caption in
    // column 0 and the two buttons in columns 1 and 2.
    for (const auto& pair : {init, edge, reset}) {
        oddr->addWidget(pair.caption, row, 0);
        oddr->addWidget(pair.first, row, 1);
        oddr->addWidget(pair.second, row, 2);
        ++row;
    }
    // retranslateUi reads these members, so they must be set before it runs at the end of the
    // constructor.
    TextLabelInit = init.caption;
    RadioButtonInit0 = init.first;
    RadioButtonInit1 = init.second;
    TextLabelEdge = edge.caption;
    RadioButtonOppositeEdge = edge.first;
    RadioButtonSameEdge = edge.second;
    TextLabelReset = reset.caption;
    RadioButtonAsync = reset.first;
    RadioButtonSync = reset.second;
    inst1->addWidget(WidgetOddrOptions);

    auto* clocks = new QHBoxLayout();
    GroupBoxC0 = Named<QGroupBox>(GroupBoxInst1, "GroupBoxC0");
    auto* c0 = new QVBoxLayout(GroupBoxC0);
    // No button group here: radio buttons are auto-exclusive among siblings, so CLK0 and CLK2X
    // exclude each other, and CLK180 and the inversion button do the same inside GroupBoxC1.
    RadioButtonCLK0 = Named<QRadioButton>(GroupBoxC0, "RadioButtonCLK0");
    RadioButtonCLK2X = Named<QRadioButton>(GroupBoxC0, "RadioButtonCLK2X");
    c0->addWidget(RadioButtonCLK0);
    c0->addWidget(RadioButtonCLK2X);
    GroupBoxC1 = Named<QGroupBox>(GroupBoxInst1, "GroupBoxC1");
    auto* c1 = new QVBoxLayout(GroupBoxC1);
    RadioButtonCLK180 = Named<QRadioButton>(GroupBoxC1, "RadioButtonCLK180");
    RadioButtonInversion = Named<QRadioButton>(GroupBoxC1, "RadioButtonInversion");
    c1->addWidget(RadioButtonCLK180);
    c1->addWidget(RadioButtonInversion);
    clocks->addWidget(GroupBoxC0);
    clocks->addWidget(GroupBoxC1);
    inst1->addLayout(clocks);
    TextLabelInst1Fb = Named<QLabel>(GroupBoxInst1, "TextLabelInst1Fb");
    inst1->addWidget(TextLabelInst1Fb);
    // Spare width is split 3 to 2 between the two group boxes; with 100 extra pixels the first
    // gets 60 and the second 40.
    groups->addWidget(GroupBoxInst1, 3);

    GroupBoxInst2 = Named<QGroupBox>(this, "GroupBoxInst2");
    auto* inst2 = new QVBoxLayout(GroupBoxInst2);
    TextLabelInst2Fb = Named<QLabel>(GroupBoxInst2, "TextLabelInst2Fb");
    // The two feedback buttons are the only buttons in GroupBoxInst2, so auto-exclusivity alone
    // makes them a pair.
    RadioButton1X = Named<QRadioButton>(GroupBoxInst2, "RadioButton1X");
    RadioButton2X = Named<QRadioButton>(GroupBoxInst2, "RadioButton2X");
    TextLabelInst2Note = Named<QLabel>(GroupBoxInst2, "TextLabelInst2Note");
    auto* fb = new QHBoxLayout();
    fb->addWidget(RadioButton1X);
    fb->addWidget(RadioButton2X);
    // The stretch keeps 1X and 2X together at the left edge.
    fb->addStretch(1);
    inst2->addWidget(TextLabelInst2Fb);
    inst2->addLayout(fb);
    inst2->addWidget(TextLabelInst2Note);
    // The group box is as tall as its neighbour in the row, and the stretch keeps its contents at
    // the top.
    inst2->addStretch(1);
    groups->addWidget(GroupBoxInst2, 2);

    FramePicture = new Tsy_PictureFrame(this);
    FramePicture->setObjectName("FramePicture");
    top->addWidget(FramePicture, 1);
    retranslateUi();
}

// Sets each caption from plain literals, not from translated strings, so a second call restores
// the same English text.
void Tsy_BoardDeskewDlgUI::retranslateUi()
{
    setWindowTitle("Corvane Pendra - Board Deskew With An Internal Deskew");
    GroupBoxInst1->setTitle("For DCM INST1");
    CheckBoxODDR->setText("Use ODDR");
    TextLabelDDR->setText("DDR flip-flop selection:");
    TextLabelInit->setText("INIT Value:");
    RadioButtonInit0->setText("0");
    RadioButtonInit1->setText("1");
    TextLabelEdge->setText("Clock Edge Mode");
    RadioButtonOppositeEdge->setText("Opposite Edge");
    RadioButtonSameEdge->setText("Same Edge");
    TextLabelReset->setText("Reset Type:");
    RadioButtonAsync->setText("Asynchronous");
    RadioButtonSync->setText("Synchronous");
    GroupBoxC0->setTitle("Select C0");
    RadioButtonCLK0->setText("CLK0");
    RadioButtonCLK2X->setText("CLK2X");
    GroupBoxC1->setTitle("Select C1");
    RadioButtonCLK180->setText("CLK180");
    RadioButtonInversion->setText("Use DDR local inversion");
    TextLabelInst1Fb->setText("External feedback will be set to 1X.");
    GroupBoxInst2->setTitle("For DCM INST2");
    TextLabelInst2Fb->setText("Select clock for internal feedback:");
    RadioButton1X->setText("1X");
    RadioButton2X->setText("2X");
}
