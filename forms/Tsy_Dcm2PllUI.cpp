#include "Tsy_Dcm2PllUI.h"

namespace {

// Where the pictures leave room for the captions: CLK0 at the DCM's first
// output, and the filtered output (when it is not CLK0) below it.
const QPoint kClk0Caption(125, 58);
const QPoint kFilteredCaption(125, 138);

} // namespace

Tsy_Dcm2PllUI::Tsy_Dcm2PllUI(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
}

void Tsy_Dcm2PllUI_Imp::showPicture(const QString& base, const QStringList& captions)
{
    QList<Tsy_LabelledPicture::Caption> placed;
    for (int i = 0; i < captions.size(); ++i)
        placed.append({captions[i], i == 0 ? kClk0Caption : kFilteredCaption});
    framePicture->setPicture(base, placed);
}
