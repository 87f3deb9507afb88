/*
 * Builds the Clock Switching form in code. The left column holds two group boxes, each a caption
 * over a combo box, and a wrapped note. A picture frame to the right takes all spare width.
 * retranslateUi, called last, sets the titles and captions.
 */
#include "Tsy_ClockSwitchingDlgUI.h"

#include "Tsy_AppFormParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using Tsy_AppForm::Named;

namespace {

// Creates a named group box holding a label that is buddied to a combo box. The two widgets go
// back through the reference parameters, so the caller's members are set before retranslateUi uses
// them.
QGroupBox* clockGroup(QWidget* parent, const char* group, const char* label, const char* combo, QLabel*& labelOut,
                      QComboBox*& comboOut)
{
    auto* box = Named<QGroupBox>(parent, group);
    auto* layout = new QVBoxLayout(box);
    labelOut = Named<QLabel>(box, label);
    comboOut = Named<QComboBox>(box, combo);
    labelOut->setBuddy(comboOut);
    layout->addWidget(labelOut);
    layout->addWidget(comboOut);
    return box;
}

} // namespace

Tsy_ClockSwitchingDlgUI::Tsy_ClockSwitchingDlgUI(QWidget* parent) : QWidget(parent)
{
    setObjectName("Tsy_ClockSwitchingDlgUI");
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    top->addLayout(left, 0);
    // The member pointers are passed by reference and written in place, so nothing has to be
    // copied back afterwards.
    GroupBoxInst1 = clockGroup(this, "GroupBoxInst1", "TextLabelClk1", "ComboBoxDCM1", TextLabelClk1, ComboBoxDCM1);
    GroupBoxInst2 = clockGroup(this, "GroupBoxInst2", "TextLabelClk2", "ComboBoxDCM2", TextLabelClk2, ComboBoxDCM2);
    textLabel7 = Named<QLabel>(this, "textLabel7");
    // Word wrap keeps the note on the multiplexer's select within the column's width.
    textLabel7->setWordWrap(true);
    left->addWidget(GroupBoxInst1);
    left->addWidget(GroupBoxInst2);
    left->addWidget(textLabel7);
    left->addStretch(1);
    FramePicture = new Tsy_PictureFrame(this);
    FramePicture->setObjectName("FramePicture");
    top->addWidget(FramePicture, 1);
    retranslateUi();
}

void Tsy_ClockSwitchingDlgUI::retranslateUi()
{
    setWindowTitle("Corvane Pendra - Clock Switching With Two DCMs");
    GroupBoxInst1->setTitle("For DCM INST1");
    GroupBoxInst2->setTitle("For DCM INST2");
    TextLabelClk1->setText("Select Switching Clock:");
    TextLabelClk2->setText("Select Switching Clock:");
    textLabel7->setText("When select of BUFGMUX is one, the output clock will be coming out of INST2.");
}
