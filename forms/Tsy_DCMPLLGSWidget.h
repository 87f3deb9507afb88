#pragma once
// The PLL General Setup form: the PLL symbol with its pin boxes, the input
// clocks with their buffers, the feedback, M and D, the bandwidth and the
// reference-clock jitter.

#include "ui_Tsy_DCMPLLGSWidget.h"

#include <QWidget>

class Tsy_DCMPLLGSWidget : public QWidget, public Ui::Tsy_DCMPLLGSWidgetForm {
    Q_OBJECT
public:
    explicit Tsy_DCMPLLGSWidget(QWidget* parent = nullptr);
    ~Tsy_DCMPLLGSWidget() override;
};
