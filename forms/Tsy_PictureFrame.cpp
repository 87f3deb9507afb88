/*
 * Lays out rows of registry pictures. rowSize measures one row, sizeHint stacks the rows with
 * gaps, and paintEvent scales that whole block by one factor and centres each row within it. The
 * hint and the painting both look the pictures up by name on every call.
 */
#include "Tsy_PictureFrame.h"

#include "gui/Gq_ImageManager.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kGap = 6;
constexpr double kMostGrowth = 1.6;

} // namespace

Tsy_PictureFrame::Tsy_PictureFrame(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setMinimumHeight(120);
}

void Tsy_PictureFrame::setPictures(const QList<QStringList>& rows)
{
    rows_ = rows;
    updateGeometry();
    update();
}

QSize Tsy_PictureFrame::rowSize(const QStringList& row) const
{
    int width = 0;
    int height = 0;
    for (const QString& name : row) {
        QImage image = Gq_ImageManager::getInstance()->getImage(name);
        // A gap is added only once the row already has width, so pictures 100 and 50 wide give
        // 156.
        width += image.width() + (width > 0 ? kGap : 0);
        height = qMax(height, image.height());
    }
    return QSize(width, height);
}

QSize Tsy_PictureFrame::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QStringList& row : rows_) {
        QSize s = rowSize(row);
        width = qMax(width, s.width());
        height += s.height() + kGap;
    }
    // Gaps go above, between and below the rows: rows 80 and 40 high give 6 + 80 + 6 + 40 + 6 =
    // 138. With no rows the hint is 12 x 6.
    return QSize(width + 2 * kGap, height + kGap);
}

void Tsy_PictureFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect area = contentsRect().adjusted(kGap, kGap, -kGap, -kGap);
    // Taking off the outer gaps leaves the rows and the gaps between them. With no rows the height
    // is negative, so nothing is drawn.
    const QSize whole = sizeHint() - QSize(2 * kGap, 2 * kGap);
    if (whole.width() <= 0 || whole.height() <= 0 || area.width() <= 0 || area.height() <= 0)
        return;
    // Shrunk to fit, or grown a little where the frame has room.
    const double scale = qMin(kMostGrowth, qMin(double(area.width()) / whole.width(), double(area.height()) / whole.height()));
    double y = area.top() + (area.height() - whole.height() * scale) / 2.0;
    for (const QStringList& row : rows_) {
        const QSize size = rowSize(row);
        double x = area.left() + (area.width() - size.width() * scale) / 2.0;
        for (const QString& name : row) {
            QImage image = Gq_ImageManager::getInstance()->getImage(name);
            // A picture shorter than its row is centred in the row's height at the same scale.
            QRectF target(x, y + (size.height() - image.height()) * scale / 2.0, image.width() * scale,
                          image.height() * scale);
            painter.drawPixmap(target, Masked(image), QRectF(image.rect()));
            x += (image.width() + kGap) * scale;
        }
        y += (size.height() + kGap) * scale;
    }
}

QPixmap Tsy_PictureFrame::Masked(const QImage& image)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!image.isNull())
        pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
    return pixmap;
}
