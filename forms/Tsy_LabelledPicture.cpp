/*
 * Draws a registry picture with caption pictures laid over it at one shared scale, so each caption
 * keeps its spot as the frame resizes. setPicture stores the names and asks for a new layout and
 * repaint. sizeHint and paintEvent look the images up by name on every call.
 */
#include "Tsy_LabelledPicture.h"

#include "Tsy_PictureFrame.h"

#include "gui/Gq_ImageManager.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kMargin = 6;
constexpr double kMostGrowth = 1.4;

} // namespace

Tsy_LabelledPicture::Tsy_LabelledPicture(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setMinimumHeight(120);
}

void Tsy_LabelledPicture::setPicture(const QString& base, const QList<Caption>& captions)
{
    base_ = base;
    captions_ = captions;
    updateGeometry();
    update();
}

QStringList Tsy_LabelledPicture::captionNames() const
{
    QStringList names;
    for (const Caption& c : captions_)
        names << c.name;
    return names;
}

// A missing base picture has size 0 x 0, which gives a hint of 12 x 12; the frame's minimum height
// of 120 still holds.
QSize Tsy_LabelledPicture::sizeHint() const
{
    const QImage image = Gq_ImageManager::getInstance()->getImage(base_);
    return image.size() + QSize(2 * kMargin, 2 * kMargin);
}

void Tsy_LabelledPicture::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QImage image = Gq_ImageManager::getInstance()->getImage(base_);
    const QRect area = contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (image.isNull() || area.width() <= 0 || area.height() <= 0)
        return;
    // For example, a 250 x 200 picture in a 500 x 300 area gets min(2.0, 1.5) = 1.5, capped to
    // 1.4. A caption at (125, 58) then lands at origin plus (175, 81.2), drawn 1.4 times its own
    // size.
    const double scale =
        qMin(kMostGrowth, qMin(double(area.width()) / image.width(), double(area.height()) / image.height()));
    const QPointF origin(area.left() + (area.width() - image.width() * scale) / 2.0,
                         area.top() + (area.height() - image.height() * scale) / 2.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(QRectF(origin, QSizeF(image.size()) * scale), Tsy_PictureFrame::Masked(image), QRectF(image.rect()));
    for (const Caption& c : captions_) {
        const QImage caption = Gq_ImageManager::getInstance()->getImage(c.name);
        if (caption.isNull())
            continue;
        painter.drawPixmap(QRectF(origin + QPointF(c.at) * scale, QSizeF(caption.size()) * scale), Tsy_PictureFrame::Masked(caption),
                           QRectF(caption.rect()));
    }
}
