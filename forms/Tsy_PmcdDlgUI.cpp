#include "Tsy_PmcdDlgUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kInputNames[] = {"CLKA", "CLKB", "CLKC", "CLKD"};
const char* const kOutputNames[] = {"CLKA1", "CLKA1D2", "CLKA1D4", "CLKA1D8", "CLKB1", "CLKC1", "CLKD1"};

} // namespace

Tsy_PmcdDlgUI::Tsy_PmcdDlgUI(QWidget* parent) : QWidget(parent)
{
    setObjectName("Tsy_PmcdDlgUI");
    auto* top = new QVBoxLayout(this);

    GroupBoxPmcdConfig = new QGroupBox(this);
    GroupBoxPmcdConfig->setObjectName("GroupBoxPmcdConfig");
    auto* modes = new QHBoxLayout(GroupBoxPmcdConfig);
    RadioButtonSingle = new QRadioButton(GroupBoxPmcdConfig);
    RadioButtonSingle->setObjectName("RadioButtonSingle");
    RadioButtonParallel = new QRadioButton(GroupBoxPmcdConfig);
    RadioButtonParallel->setObjectName("RadioButtonParallel");
    modes->addWidget(RadioButtonSingle);
    modes->addWidget(RadioButtonParallel);
    modes->addStretch(1);
    top->addWidget(GroupBoxPmcdConfig);

    auto* pmcds = new QHBoxLayout();
    pmcds->addWidget(buildPmcd(0));
    pmcds->addWidget(buildPmcd(1));
    top->addLayout(pmcds);

    TextLabelPmcdFb = new QLabel(this);
    TextLabelPmcdFb->setObjectName("TextLabelPmcdFb");
    TextLabelPmcdFb->setWordWrap(true);
    top->addWidget(TextLabelPmcdFb);
    top->addStretch(1);

    TextLabelPmcd1 = findChild<QLabel*>("TextLabelPmcd1");
    TextLabelPmcd2 = findChild<QLabel*>("TextLabelPmcd2");
    FramePmcd1 = frame_[0];
    FramePmcd2 = frame_[1];
    QCheckBox** outputs1[] = {&CheckBoxPmcd1CLKA1, &CheckBoxPmcd1CLKA1D2, &CheckBoxPmcd1CLKA1D4, &CheckBoxPmcd1CLKA1D8,
                              &CheckBoxPmcd1CLKB1, &CheckBoxPmcd1CLKC1,   &CheckBoxPmcd1CLKD1};
    QCheckBox** outputs2[] = {&CheckBoxPmcd2CLKA1, &CheckBoxPmcd2CLKA1D2, &CheckBoxPmcd2CLKA1D4, &CheckBoxPmcd2CLKA1D8,
                              &CheckBoxPmcd2CLKB1, &CheckBoxPmcd2CLKC1,   &CheckBoxPmcd2CLKD1};
    for (int o = 0; o < kOutputs; ++o) {
        *outputs1[o] = findChild<QCheckBox*>(QString("CheckBoxPmcd1%1").arg(kOutputNames[o]));
        *outputs2[o] = findChild<QCheckBox*>(QString("CheckBoxPmcd2%1").arg(kOutputNames[o]));
    }
    QCheckBox** inputs[] = {&CheckBoxPmcd1CLKB, &CheckBoxPmcd1CLKC, &CheckBoxPmcd1CLKD,
                            &CheckBoxPmcd2CLKB, &CheckBoxPmcd2CLKC, &CheckBoxPmcd2CLKD};
    QComboBox** combos[] = {&ComboBoxPmcd1CLKA, &ComboBoxPmcd1CLKB, &ComboBoxPmcd1CLKC, &ComboBoxPmcd1CLKD,
                            &ComboBoxPmcd2CLKA, &ComboBoxPmcd2CLKB, &ComboBoxPmcd2CLKC, &ComboBoxPmcd2CLKD};
    for (int k = 0; k < 2; ++k) {
        for (int i = 1; i < kInputs; ++i)
            *inputs[k * 3 + i - 1] = findChild<QCheckBox*>(QString("CheckBoxPmcd%1%2").arg(k + 1).arg(kInputNames[i]));
        for (int i = 0; i < kInputs; ++i)
            *combos[k * 4 + i] = findChild<QComboBox*>(QString("ComboBoxPmcd%1%2").arg(k + 1).arg(kInputNames[i]));
    }
    retranslateUi();
}

Tsy_PmcdDlgUI::~Tsy_PmcdDlgUI() = default;

// One PMCD: its inputs on the left, the drawing, its outputs on the right.
QWidget* Tsy_PmcdDlgUI::buildPmcd(int pmcd)
{
    auto* box = new QFrame(this);
    box->setObjectName(QString("FramePmcdColumn%1").arg(pmcd + 1));
    box->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(box);
    auto* title = new QLabel(box);
    title->setObjectName(QString("TextLabelPmcd%1").arg(pmcd + 1));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 4);
    for (int i = 0; i < kInputs; ++i) {
        QWidget* caption;
        if (i == 0) {
            CLKA_[pmcd] = new QLabel(box);
            CLKA_[pmcd]->setObjectName(QString("TextLabelPmcd%1CLKA").arg(pmcd + 1));
            caption = CLKA_[pmcd];
        } else {
            auto* check = new QCheckBox(box);
            check->setObjectName(QString("CheckBoxPmcd%1%2").arg(pmcd + 1).arg(kInputNames[i]));
            caption = check;
        }
        auto* combo = new QComboBox(box);
        combo->setObjectName(QString("ComboBoxPmcd%1%2").arg(pmcd + 1).arg(kInputNames[i]));
        combo->setMinimumContentsLength(7);
        grid->addWidget(caption, 1 + i, 0);
        grid->addWidget(combo, 1 + i, 1);
    }
    frame_[pmcd] = new QFrame(box);
    frame_[pmcd]->setObjectName(QString("FramePmcd%1").arg(pmcd + 1));
    frame_[pmcd]->setMinimumSize(100, 230);
    // One row more than the outputs: the drawing's caption sits below them.
    grid->addWidget(frame_[pmcd], 1, 2, kOutputs + 1, 1);
    grid->setRowMinimumHeight(1 + kOutputs, 44);
    for (int o = 0; o < kOutputs; ++o) {
        auto* check = new QCheckBox(box);
        check->setObjectName(QString("CheckBoxPmcd%1%2").arg(pmcd + 1).arg(kOutputNames[o]));
        grid->addWidget(check, 1 + o, 3);
    }
    grid->setRowStretch(2 + kOutputs, 1);
    grid->setHorizontalSpacing(6);
    return box;
}

QCheckBox* Tsy_PmcdDlgUI::inputBox(int pmcd, int input) const
{
    if (input < 1 || input >= kInputs)
        return nullptr;
    return findChild<QCheckBox*>(QString("CheckBoxPmcd%1%2").arg(pmcd == 1 ? 2 : 1).arg(kInputNames[input]));
}

QComboBox* Tsy_PmcdDlgUI::inputCombo(int pmcd, int input) const
{
    if (input < 0 || input >= kInputs)
        return nullptr;
    return findChild<QComboBox*>(QString("ComboBoxPmcd%1%2").arg(pmcd == 1 ? 2 : 1).arg(kInputNames[input]));
}

QCheckBox* Tsy_PmcdDlgUI::outputBox(int pmcd, int output) const
{
    if (output < 0 || output >= kOutputs)
        return nullptr;
    return findChild<QCheckBox*>(QString("CheckBoxPmcd%1%2").arg(pmcd == 1 ? 2 : 1).arg(kOutputNames[output]));
}

void Tsy_PmcdDlgUI::retranslateUi()
{
    setWindowTitle("Corvane Pendra - Phase-Matched Clock Divider");
    GroupBoxPmcdConfig->setTitle("PMCD Configuration");
    RadioButtonSingle->setText("&Single PMCD");
    RadioButtonSingle->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    RadioButtonParallel->setText("&Parallel PMCDs");
    RadioButtonParallel->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    TextLabelPmcd1->setText("PMCD_INST");
    TextLabelPmcd2->setText("PMCD_INST2");
    for (int k = 0; k < 2; ++k) {
        CLKA_[k]->setText("CLKA");
        for (int i = 1; i < kInputs; ++i)
            inputBox(k, i)->setText(kInputNames[i]);
        for (int o = 0; o < kOutputs; ++o)
            outputBox(k, o)->setText(kOutputNames[o]);
    }
    TextLabelPmcdFb->setText("CLKA1 output of PMCD_INST is identified as the feedback clock to the DCM");
}
