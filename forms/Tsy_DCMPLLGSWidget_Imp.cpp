/*
 * Paints the PLL symbol on FramePllBlockGraphics by catching its paint events. setSymbol stores
 * the pins and asks for a repaint. eventFilter hands the frame's Paint event to paintSymbol, which
 * draws the body and title and calls paintSide once for the inputs and once for the outputs. Rows
 * are placed from the centres of the CLKOUT0 and CLKOUTDCM5 check boxes, so each painted pin sits
 * level with its box.
 */
#include "Tsy_DCMPLLGSWidget_Imp.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// Length of each pin stub; the body is inset by this much on both sides of the frame.
constexpr int kPinLength = 14;
// Rows from CLKOUT0 to CLKOUTDCM5, whose boxes fix the pitch of the symbol.
constexpr int kBoxedRowSpan = 15;

// Trimming lets padded labels still match; only these four inputs get the clock wedge.
bool isClockInput(const QString& label)
{
    const QString name = label.trimmed();
    return name == QLatin1String("CLKIN1") || name == QLatin1String("CLKIN2") || name == QLatin1String("CLKFBIN") ||
           name == QLatin1String("DCLK");
}

} // namespace

Tsy_DCMPLLGSWidget_Imp::Tsy_DCMPLLGSWidget_Imp(QWidget* parent) : Tsy_DCMPLLGSWidget(parent)
{
    // Without this filter the frame would never reach paintSymbol and would show only its default
    // look.
    FramePllBlockGraphics->installEventFilter(this);
}

Tsy_DCMPLLGSWidget_Imp::~Tsy_DCMPLLGSWidget_Imp() = default;

void Tsy_DCMPLLGSWidget_Imp::setSymbol(const Symbol& symbol)
{
    symbol_ = symbol;
    FramePllBlockGraphics->update();
}

bool Tsy_DCMPLLGSWidget_Imp::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the frame's own painting; every other event, and every event of other
    // objects, goes to the base class.
    if (watched == FramePllBlockGraphics && event->type() == QEvent::Paint) {
        QPainter painter(FramePllBlockGraphics);
        paintSymbol(painter);
        return true;
    }
    return Tsy_DCMPLLGSWidget::eventFilter(watched, event);
}

// Maps CLKOUT0's centre through this widget into the frame's coordinates, as the y of the first
// row.
int Tsy_DCMPLLGSWidget_Imp::firstRowCentre() const
{
    const QPoint c = CheckBoxCLKOUT0->mapTo(this, CheckBoxCLKOUT0->rect().center());
    const int y = c.y() - FramePllBlockGraphics->mapTo(this, QPoint(0, 0)).y();
    // Before the first layout pass the boxes have no places yet.
    return y > 0 ? y : 40;
}

int Tsy_DCMPLLGSWidget_Imp::rowPitch() const
{
    const int first = CheckBoxCLKOUT0->mapTo(this, CheckBoxCLKOUT0->rect().center()).y();
    const int last = CheckBoxCLKOUTDCM5->mapTo(this, CheckBoxCLKOUTDCM5->rect().center()).y();
    // Example: centres at y=100 and y=430 give (430-100)/15 = 22; a pitch under 12, such as 0
    // before layout, falls back to 22.
    const int pitch = (last - first) / kBoxedRowSpan;
    return pitch >= 12 ? pitch : 22;
}

void Tsy_DCMPLLGSWidget_Imp::paintSymbol(QPainter& p) const
{
    const QRect area = FramePllBlockGraphics->rect();
    const int pitch = rowPitch();
    // The longer side sets the height; 5 inputs and 12 outputs give 12 rows.
    const int rows = qMax(symbol_.inputs.size(), symbol_.outputs.size());
    p.setRenderHint(QPainter::Antialiasing, true);

    QFont titleFont = font();
    titleFont.setBold(true);
    // Leaves room for the bold title above the first row, at least 1 pixel down; a first row at
    // 40, pitch 22 and font height 16 give 40-11-16-6 = 7.
    const int top = qMax(1, firstRowCentre() - pitch / 2 - QFontMetrics(titleFont).height() - 6);
    // The body ends half a pitch below the last row; with 12 rows, 40+11*22+11 = 293.
    const int bottom = firstRowCentre() + (rows - 1) * pitch + pitch / 2;
    // The height is at least one pitch, even when there are no pins and bottom falls above top.
    const QRect body(kPinLength, top, area.width() - 2 * kPinLength - 1, qMax(pitch, bottom - top));

    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(body);
    p.setFont(titleFont);
    // The title fills the band from just inside the body's top down to half a pitch above the
    // first row.
    p.drawText(QRect(body.left(), body.top() + 2, body.width(), firstRowCentre() - pitch / 2 - body.top() - 2),
               Qt::AlignHCenter | Qt::AlignVCenter, symbol_.title);

    QFont pinFont = font();
    // Pin labels are drawn at 80% of the widget's font size.
    pinFont.setPointSizeF(pinFont.pointSizeF() * 0.8);
    p.setFont(pinFont);
    paintSide(p, body, true);
    paintSide(p, body, false);
}

void Tsy_DCMPLLGSWidget_Imp::paintSide(QPainter& p, const QRect& body, bool left) const
{
    const QFontMetrics fm(p.font());
    // The output names are the longer ones.
    const int width = left ? body.width() * 9 / 20 : body.width() - body.width() * 9 / 20;
    const int pitch = rowPitch();
    const QVector<SymbolPin>& pins = left ? symbol_.inputs : symbol_.outputs;
    const QColor usedColour = palette().color(QPalette::WindowText);
    const QColor unusedColour = palette().color(QPalette::Disabled, QPalette::WindowText);
    for (int row = 0; row < pins.size(); ++row) {
        const SymbolPin& pin = pins[row];
        const int y = firstRowCentre() + row * pitch;
        QPen pen(pin.used ? usedColour : unusedColour, 1.5);
        // Unused pins are drawn greyed and dotted, used ones solid in the text colour.
        if (!pin.used)
            pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        if (left)
            p.drawLine(0, y, body.left(), y);
        else
            p.drawLine(body.right(), y, FramePllBlockGraphics->width() - 1, y);
        int textLeft = body.left() + 2;
        // Only left-side clock inputs get the wedge, and their text moves 6 pixels right to clear
        // it.
        if (left && isClockInput(pin.label)) {
            // The clock wedge of a schematic symbol.
            QPainterPath wedge;
            wedge.moveTo(body.left(), y - 4);
            wedge.lineTo(body.left() + 6, y);
            wedge.lineTo(body.left(), y + 4);
            p.drawPath(wedge);
            textLeft += 6;
        }
        // The left box starts after the wedge and keeps within the input share; the right box ends
        // 2 pixels inside the body's right edge.
        const QRect box = left ? QRect(textLeft, y - fm.height() / 2, width - (textLeft - body.left()), fm.height())
                               : QRect(body.right() - width, y - fm.height() / 2, width - 2, fm.height());
        // Inputs lose the end of a long name and outputs its start, so each label keeps the part
        // next to its pin.
        p.drawText(box, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   fm.elidedText(pin.label, left ? Qt::ElideRight : Qt::ElideLeft, box.width()));
    }
}
