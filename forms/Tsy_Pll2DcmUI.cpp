#include "Tsy_Pll2DcmUI.h"

namespace {

// Where the picture leaves room for the caption of the PLL output that
// drives the DCM.
const QPoint kOutputCaption(117, 100);

} // namespace

Tsy_Pll2DcmUI::Tsy_Pll2DcmUI(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
}

void Tsy_Pll2DcmUI_Imp::showPicture(const QString& base, const QString& caption)
{
    framePicture->setPicture(base, {{caption, kOutputCaption}});
}
