#pragma once
// The form of the Board Deskew page: the first DCM's forwarding choices,
// the second DCM's feedback, and the picture of the arrangement.

#include "Tsy_PictureFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

class Tsy_BoardDeskewDlgUI : public QWidget {
public:
    explicit Tsy_BoardDeskewDlgUI(QWidget* parent = nullptr);
    void retranslateUi();

    QGroupBox* GroupBoxInst1;
    QCheckBox* CheckBoxODDR;
    QLabel* TextLabelDDR;
    QComboBox* ComboBoxDDR;
    QWidget* WidgetOddrOptions;
    QLabel* TextLabelInit;
    QRadioButton* RadioButtonInit0;
    QRadioButton* RadioButtonInit1;
    QLabel* TextLabelEdge;
    QRadioButton* RadioButtonOppositeEdge;
    QRadioButton* RadioButtonSameEdge;
    QLabel* TextLabelReset;
    QRadioButton* RadioButtonAsync;
    QRadioButton* RadioButtonSync;
    QGroupBox* GroupBoxC0;
    QRadioButton* RadioButtonCLK0;
    QRadioButton* RadioButtonCLK2X;
    QGroupBox* GroupBoxC1;
    QRadioButton* RadioButtonCLK180;
    QRadioButton* RadioButtonInversion;
    QLabel* TextLabelInst1Fb;
    QGroupBox* GroupBoxInst2;
    QLabel* TextLabelInst2Fb;
    QRadioButton* RadioButton1X;
    QRadioButton* RadioButton2X;
    QLabel* TextLabelInst2Note;
    Tsy_PictureFrame* FramePicture;
};
