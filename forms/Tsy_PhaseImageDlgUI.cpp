/*
 * Shows one picture unscaled in the picture frame by painting it from an event filter that the
 * constructor installs; setPicture stores the picture and asks the frame to repaint.
 */
#include "Tsy_PhaseImageDlgUI.h"

#include <QBitmap>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

Tsy_PhaseImageDlgUI::Tsy_PhaseImageDlgUI(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
}

Tsy_PhaseImageDlgUI_Imp::Tsy_PhaseImageDlgUI_Imp(QWidget* parent) : Tsy_PhaseImageDlgUI(parent)
{
    FramePicture->installEventFilter(this);
}

void Tsy_PhaseImageDlgUI_Imp::setPicture(const QImage& image)
{
    picture_ = image;
    FramePicture->update();
}

bool Tsy_PhaseImageDlgUI_Imp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FramePicture && event->type() == QEvent::Paint && !picture_.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(picture_);
        pixmap.setMask(QBitmap::fromImage(picture_.createMaskFromColor(picture_.pixel(0, 0), Qt::MaskInColor)));
        QPainter p(FramePicture);
        p.drawPixmap(0, 0, pixmap);
        // Taking the event skips the frame's own painting. With no picture the event passes on,
        // and the frame paints as usual.
        return true;
    }
    return Tsy_PhaseImageDlgUI::eventFilter(watched, event);
}
