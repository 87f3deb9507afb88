#include "Tsy_PhaseImageDlgUI.h"

#include <QBitmap>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

Tsy_PhaseImageDlgUI::Tsy_PhaseImageDlgUI(QWidget* parent) : QWidget(parent)
{
    setObjectName("Tsy_PhaseImageDlgUI");
    auto* top = new QVBoxLayout(this);
    FramePicture = new QWidget(this);
    FramePicture->setObjectName("FramePicture");
    FramePicture->setMinimumSize(499, 452);
    top->addWidget(FramePicture, 1);
    auto* buttons = new QHBoxLayout();
    PushButtonMoreInfo = new QPushButton(this);
    PushButtonMoreInfo->setObjectName("PushButtonMoreInfo");
    PushButtonOk = new QPushButton(this);
    PushButtonOk->setObjectName("PushButtonOk");
    PushButtonOk->setDefault(true);
    buttons->addWidget(PushButtonMoreInfo);
    buttons->addStretch();
    buttons->addWidget(PushButtonOk);
    top->addLayout(buttons);
    retranslateUi();
}

void Tsy_PhaseImageDlgUI::retranslateUi()
{
    PushButtonMoreInfo->setText("&More Info");
    PushButtonMoreInfo->setShortcut(QKeySequence("Alt+M"));
    PushButtonOk->setText("&OK");
    PushButtonOk->setShortcut(QKeySequence("Alt+O"));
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
        return true;
    }
    return Tsy_PhaseImageDlgUI::eventFilter(watched, event);
}
