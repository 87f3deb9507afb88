#pragma once
// The form of the Clock Forwarding page: the forwarded clock or the DDR
// flip-flop and its clocks, the ODDR options, and the picture.

#include "Tsy_PictureFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

class Tsy_ClockFwdDlgUI : public QWidget {
public:
    explicit Tsy_ClockFwdDlgUI(QWidget* parent = nullptr);
    void retranslateUi();

    QLabel* TextLabelClk;
    QComboBox* ComboBoxClk;
    QLabel* TextLabelDDR;
    QComboBox* ComboBoxDDR;
    QGroupBox* GroupBoxC0;
    QRadioButton* RadioButtonCLK0;
    QRadioButton* RadioButtonCLK2X;
    QRadioButton* RadioButtonCLKFX;
    QGroupBox* GroupBoxC1;
    QRadioButton* RadioButtonCLK180;
    QRadioButton* RadioButtonInversion;
    QCheckBox* CheckBoxODDR;
    QGroupBox* GroupBoxOddr;
    QLabel* TextLabelInit;
    QRadioButton* RadioButtonInit0;
    QRadioButton* RadioButtonInit1;
    QLabel* TextLabelEdge;
    QRadioButton* RadioButtonOppositeEdge;
    QRadioButton* RadioButtonSameEdge;
    QLabel* TextLabelReset;
    QRadioButton* RadioButtonAsync;
    QRadioButton* RadioButtonSync;
    Tsy_PictureFrame* FramePicture;
};
