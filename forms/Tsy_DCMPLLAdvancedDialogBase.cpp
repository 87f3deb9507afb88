/*
 * Creates the PLL Advanced dialog's widgets from the generated form when it is constructed.
 */
#include "Tsy_DCMPLLAdvancedDialogBase.h"

Tsy_DCMPLLAdvancedDialogBase::Tsy_DCMPLLAdvancedDialogBase(QWidget* parent) : Gq_Dialog(parent)
{
    setupUi(this);
}

Tsy_DCMPLLAdvancedDialogBase::~Tsy_DCMPLLAdvancedDialogBase() = default;
