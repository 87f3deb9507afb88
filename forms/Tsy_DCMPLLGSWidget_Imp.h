#pragma once
// The PLL General Setup form with the PLL symbol painted between the pin
// boxes: every pin is labelled, those the settings use in the normal pen and
// the others greyed, each output level with its box.

#include "Tsy_DCMPLLGSWidget.h"

#include <QVector>

class Tsy_DCMPLLGSWidget_Imp : public Tsy_DCMPLLGSWidget {
    Q_OBJECT
public:
    struct SymbolPin {
        QString label;
        bool used = false;
    };
    struct Symbol {
        QString title;
        QVector<SymbolPin> inputs;  // left side, from the top
        QVector<SymbolPin> outputs; // right side, from the top
    };

    explicit Tsy_DCMPLLGSWidget_Imp(QWidget* parent = nullptr);
    ~Tsy_DCMPLLGSWidget_Imp() override;

    void setSymbol(const Symbol& symbol);
    const Symbol& symbol() const { return symbol_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int firstRowCentre() const;
    int rowPitch() const;
    void paintSymbol(QPainter& painter) const;
    void paintSide(QPainter& painter, const QRect& body, bool left) const;

    Symbol symbol_;
};
