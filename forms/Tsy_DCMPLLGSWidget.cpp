/*
 * Creates the PLL General Setup widgets from the generated form when it is constructed.
 */
#include "Tsy_DCMPLLGSWidget.h"

Tsy_DCMPLLGSWidget::Tsy_DCMPLLGSWidget(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
}

Tsy_DCMPLLGSWidget::~Tsy_DCMPLLGSWidget() = default;
