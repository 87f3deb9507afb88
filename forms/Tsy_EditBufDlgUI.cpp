#include "Tsy_EditBufDlgUI.h"

#include <QKeySequence>

Tsy_EditBufDlgUI::Tsy_EditBufDlgUI(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // The buffer types keep the letters of their labels; More Info, which
    // would share M with Clock Mux, takes the help key instead, and Local
    // Routing, which would share L with Lowskewline, underlines R.
    PushButtonMoreInfo->setShortcut(QKeySequence(Qt::Key_F1));
    PushButtonMoreInfo->setToolTip("Open the help page of this dialog (F1)");
    // The title names the pin and changes with it: room for the longest.
    GroupBoxBufferType->setMinimumWidth(
        GroupBoxBufferType->fontMetrics().horizontalAdvance("Select buffer for PMCD pin U2 CLKA1D8") + 24);
    LineEditI0Sig->setToolTip("The net on the buffer's input, named after its source");
    LineEditI1Sig->setToolTip("The net on the buffer's I1 input, named after its source");
    LineEditO->setToolTip("The signal the buffer drives; leave it empty for the default name");
}
