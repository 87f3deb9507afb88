#pragma once
// The picture frame of the application pages: rows of named pictures from
// the image registry, each row centred and shrunk to the frame's width when
// it is wider, drawn with the colour of its top-left pixel as transparent.

#include <QFrame>
#include <QList>
#include <QStringList>

class QImage;
class QPixmap;

class Tsy_PictureFrame : public QFrame {
public:
    // The picture with its background colour (the top-left pixel)
    // see-through; the captioned pictures paint the same way.
    static QPixmap Masked(const QImage& image);

    explicit Tsy_PictureFrame(QWidget* parent = nullptr);

    void setPictures(const QList<QStringList>& rows);
    const QList<QStringList>& pictures() const { return rows_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize rowSize(const QStringList& row) const;

    QList<QStringList> rows_;
};
