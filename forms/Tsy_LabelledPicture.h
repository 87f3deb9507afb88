#pragma once
// A picture from the image registry with caption pictures laid over it at
// fixed places of the picture, the whole shrunk to the frame (or grown a
// little) and centred. Every picture is drawn with the colour of its
// top-left pixel see-through, so a caption's letters land on the picture
// below without a box around them.

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class Tsy_LabelledPicture : public QFrame {
public:
    struct Caption {
        QString name;
        QPoint at; // top-left corner, in the base picture's pixels
    };

    explicit Tsy_LabelledPicture(QWidget* parent = nullptr);

    void setPicture(const QString& base, const QList<Caption>& captions);
    const QString& base() const { return base_; }
    QStringList captionNames() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString base_;
    QList<Caption> captions_;
};
