/*
 * Gives the generated form's row widgets a numbered lookup. After setupUi has created them, the
 * constructor copies each row's two pin labels and edit button into i0_, i1_ and edit_. RowI0,
 * RowI1 and RowButton then fetch them by a row number counted from 1. The constructor also sets
 * tool tips on the two radio buttons and the add button.
 */
#include "Tsy_ClockBufDlgUI.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

Tsy_ClockBufDlgUI::Tsy_ClockBufDlgUI(QWidget* parent) : QWidget(parent)
{
    // setupUi must run first, because the arrays below copy the pointers it creates.
    setupUi(this);
    QLabel* const i0[kRows] = {TextLabelPinI0Row1,  TextLabelPinI0Row2,  TextLabelPinI0Row3,  TextLabelPinI0Row4,
                               TextLabelPinI0Row5,  TextLabelPinI0Row6,  TextLabelPinI0Row7,  TextLabelPinI0Row8,
                               TextLabelPinI0Row9,  TextLabelPinI0Row10, TextLabelPinI0Row11, TextLabelPinI0Row12,
                               TextLabelPinI0Row13, TextLabelPinI0Row14, TextLabelPinI0Row15, TextLabelPinI0Row16};
    QLabel* const i1[kRows] = {TextLabelPinI1Row1,  TextLabelPinI1Row2,  TextLabelPinI1Row3,  TextLabelPinI1Row4,
                               TextLabelPinI1Row5,  TextLabelPinI1Row6,  TextLabelPinI1Row7,  TextLabelPinI1Row8,
                               TextLabelPinI1Row9,  TextLabelPinI1Row10, TextLabelPinI1Row11, TextLabelPinI1Row12,
                               TextLabelPinI1Row13, TextLabelPinI1Row14, TextLabelPinI1Row15, TextLabelPinI1Row16};
    QPushButton* const edit[kRows] = {
        PushButtonEditRow1,  PushButtonEditRow2,  PushButtonEditRow3,  PushButtonEditRow4,
        PushButtonEditRow5,  PushButtonEditRow6,  PushButtonEditRow7,  PushButtonEditRow8,
        PushButtonEditRow9,  PushButtonEditRow10, PushButtonEditRow11, PushButtonEditRow12,
        PushButtonEditRow13, PushButtonEditRow14, PushButtonEditRow15, PushButtonEditRow16};
    // The same index holds the same row in all three arrays, so row r's labels and button stay
    // together.
    for (int r = 0; r < kRows; ++r) {
        i0_[r] = i0[r];
        i1_[r] = i1[r];
        edit_[r] = edit[r];
    }
    RadioUseBufgs->setToolTip("One Global Buffer for every selected output (Alt+G)");
    RadioUseGrid->setToolTip("Choose the buffers of each output row by row (Alt+U)");
    PushButtonAddBuf->setToolTip("Add another buffer to one of the outputs (Alt+A)");
}

// Rows count from 1: RowI0(1) returns i0_[0] and RowI0(kRows) the last entry, while 0, negative
// numbers or anything past kRows give nullptr, so callers must check the result.
QLabel* Tsy_ClockBufDlgUI::RowI0(int r) const
{
    return r >= 1 && r <= kRows ? i0_[r - 1] : nullptr;
}

// The same 1-based rule as RowI0, for the second pin label of the row.
QLabel* Tsy_ClockBufDlgUI::RowI1(int r) const
{
    return r >= 1 && r <= kRows ? i1_[r - 1] : nullptr;
}

// The same 1-based rule, for the row's edit button; out of range gives nullptr.
QPushButton* Tsy_ClockBufDlgUI::RowButton(int r) const
{
    return r >= 1 && r <= kRows ? edit_[r - 1] : nullptr;
}
