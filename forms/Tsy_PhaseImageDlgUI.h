#pragma once
// The form of the Phase Example dialog: the painted waveform picture and the
// More Info and OK buttons.

#include "ui_Tsy_PhaseImageDlgUI.h"

#include <QImage>
#include <QWidget>

class Tsy_PhaseImageDlgUI : public QWidget, public Ui::Tsy_PhaseImageDlgUIForm {
public:
    explicit Tsy_PhaseImageDlgUI(QWidget* parent = nullptr);
};

// Paints the picture it is given whole at the top left of the picture area,
// with the colour of its first pixel left transparent.
class Tsy_PhaseImageDlgUI_Imp : public Tsy_PhaseImageDlgUI {
public:
    explicit Tsy_PhaseImageDlgUI_Imp(QWidget* parent = nullptr);
    // A null image leaves the area empty.
    void setPicture(const QImage& image);
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
};
