/*
 * Builds the Cascading form in code. It stacks a group box for the first DCM, holding the
 * cascading-clock combo box and a wrapped note, above a group box for the second DCM with two
 * notes. Below them is a picture frame that takes all spare height. retranslateUi, called last,
 * fills in every caption.
 */
#include "Tsy_CascadingDlgUI.h"

#include "Tsy_AppFormParts.h"

#include <QVBoxLayout>

using Tsy_AppForm::Named;

Tsy_CascadingDlgUI::Tsy_CascadingDlgUI(QWidget* parent) : QWidget(parent)
{
    setObjectName("Tsy_CascadingDlgUI");
    auto* top = new QVBoxLayout(this);
    GroupBoxInst1 = Named<QGroupBox>(this, "GroupBoxInst1");
    auto* inst1 = new QVBoxLayout(GroupBoxInst1);
    TextLabelClk = Named<QLabel>(GroupBoxInst1, "TextLabelClk");
    ComboBoxClk = Named<QComboBox>(GroupBoxInst1, "ComboBoxClk");
    TextLabelClk->setBuddy(ComboBoxClk);
    TextLabelInst1Note = Named<QLabel>(GroupBoxInst1, "TextLabelInst1Note");
    // Word wrap lets the long feedback note break within the group box instead of widening the
    // whole form.
    TextLabelInst1Note->setWordWrap(true);
    inst1->addWidget(TextLabelClk);
    inst1->addWidget(ComboBoxClk);
    inst1->addWidget(TextLabelInst1Note);
    GroupBoxInst2 = Named<QGroupBox>(this, "GroupBoxInst2");
    auto* inst2 = new QVBoxLayout(GroupBoxInst2);
    TextLabelInst2Note = Named<QLabel>(GroupBoxInst2, "TextLabelInst2Note");
    TextLabelJitterNote = Named<QLabel>(GroupBoxInst2, "TextLabelJitterNote");
    // The jitter note is long too, so it wraps in the same way.
    TextLabelJitterNote->setWordWrap(true);
    inst2->addWidget(TextLabelInst2Note);
    inst2->addWidget(TextLabelJitterNote);
    FramePicture = new Tsy_PictureFrame(this);
    FramePicture->setObjectName("FramePicture");
    top->addWidget(GroupBoxInst1);
    top->addWidget(GroupBoxInst2);
    // Stretch 1 gives the picture frame all the height the two group boxes leave over.
    top->addWidget(FramePicture, 1);
    retranslateUi();
}

// Sets every string, including the note saying that a CLK2X or CLK2X180 selection sets internal
// feedback to 2X.
void Tsy_CascadingDlgUI::retranslateUi()
{
    setWindowTitle("Corvane Pendra - Cascading");
    GroupBoxInst1->setTitle("For DCM INST1");
    TextLabelClk->setText("Select clock to be used for cascading:");
    TextLabelInst1Note->setText("This selection will also determine the feedback configuration.  For selections "
                                "CLK2X or CLK2X180, internal feedback will be set to 2X.  For all other selections, "
                                "internal feedback will be set to 1X.");
    GroupBoxInst2->setTitle("For DCM INST2");
    TextLabelInst2Note->setText("Select clock and internal feedback value for INST2 in a later dialog.");
    TextLabelJitterNote->setText(
        "CLKFX and CLKFX180 are not recommended for either INST1 or INST2 because of jitter requirements.");
}
