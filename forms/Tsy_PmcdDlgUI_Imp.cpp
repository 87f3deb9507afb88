/*
 * Draws each PMCD's symbol into its frame from an event filter, in place of the frame's own
 * painting. setSymbol stores what to draw for one PMCD and repaints its frame. paintSymbol puts
 * each pin at the height of the control it belongs to, found through levelOf, so the drawing
 * follows the form's layout.
 */
#include "Tsy_PmcdDlgUI_Imp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

const char* const kInputNames[] = {"CLKA", "CLKB", "CLKC", "CLKD"};
const char* const kOutputNames[] = {"CLKA1", "CLKA1D2", "CLKA1D4", "CLKA1D8", "CLKB1", "CLKC1", "CLKD1"};
constexpr int kPinLength = 14;

// The font, made smaller as far as needed for text to fit in width.
QFont fitted(QFont font, const QString& text, int width)
{
    // The font shrinks half a point at a time and stops at 4 points, even if the text is still too
    // wide. A font sized in pixels reports -1 points and comes back unchanged.
    while (font.pointSizeF() > 4 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

} // namespace

Tsy_PmcdDlgUI_Imp::Tsy_PmcdDlgUI_Imp(QWidget* parent) : Tsy_PmcdDlgUI(parent)
{
    // The second PMCD starts with its own instance name, so the two defaults differ.
    symbols_[1].instance = QStringLiteral("PMCD_INST2");
    FramePmcd1->installEventFilter(this);
    FramePmcd2->installEventFilter(this);
}

Tsy_PmcdDlgUI_Imp::~Tsy_PmcdDlgUI_Imp() = default;

void Tsy_PmcdDlgUI_Imp::setSymbol(int pmcd, const Symbol& symbol)
{
    const int k = pmcd == 1 ? 1 : 0;
    symbols_[k] = symbol;
    symbolFrame(k)->update();
}

bool Tsy_PmcdDlgUI_Imp::eventFilter(QObject* watched, QEvent* event)
{
    for (int k = 0; k < 2; ++k)
        if (watched == symbolFrame(k) && event->type() == QEvent::Paint) {
            QPainter painter(symbolFrame(k));
            paintSymbol(k, painter);
            return true;
        }
    return Tsy_PmcdDlgUI::eventFilter(watched, event);
}

int Tsy_PmcdDlgUI_Imp::levelOf(int pmcd, const QWidget* control) const
{
    const QFrame* frame = symbolFrame(pmcd);
    // The control's centre in the frame's parent, minus the frame's top, gives its height inside
    // the frame. mapTo needs that parent to be an ancestor of the control.
    return control->mapTo(frame->parentWidget(), control->rect().center()).y() - frame->geometry().top();
}

void Tsy_PmcdDlgUI_Imp::paintSymbol(int pmcd, QPainter& p) const
{
    const Symbol& s = symbols_[pmcd];
    const QRect area = symbolFrame(pmcd)->rect();
    const QPalette& pal = palette();
    const QColor ink = s.enabled ? pal.color(QPalette::WindowText) : pal.color(QPalette::Disabled, QPalette::WindowText);
    const QColor grey = pal.color(QPalette::Disabled, QPalette::WindowText);
    p.setRenderHint(QPainter::Antialiasing, true);
    // This leaves 14 pixels at the left for the input stubs and 16 at the right, where the output
    // stubs start at the box's edge. A frame 100 wide gives a box from x 14 to 83.
    const QRect body = area.adjusted(kPinLength, 2, -kPinLength - 2, -2);
    p.setPen(QPen(ink, 2));
    p.setBrush(pal.color(QPalette::Base));
    p.drawRect(body);

    QFont small = p.font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    p.setFont(small);
    const int textHeight = p.fontMetrics().height();
    // Inputs are named inside the box; each output's box beside it names it.
    auto pin = [&](int y, bool left, bool inUse, const char* name) {
        // Pins not in use are drawn thin and grey, even on an enabled symbol.
        p.setPen(QPen(inUse ? ink : grey, inUse ? 2 : 1));
        const int x0 = left ? area.left() : body.right();
        p.drawLine(x0, y, x0 + kPinLength, y);
        if (left)
            p.drawText(QRect(body.left() + 3, y - textHeight / 2, body.width() - 6, textHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, name);
    };
    for (int i = 0; i < kInputs; ++i)
        pin(levelOf(pmcd, inputCombo(pmcd, i)), true, s.inputs[i], kInputNames[i]);
    for (int o = 0; o < kOutputs; ++o)
        pin(levelOf(pmcd, outputBox(pmcd, o)), false, s.outputs[o], kOutputNames[o]);
    // The reset and release pins sit below the clock inputs.
    pin(levelOf(pmcd, outputBox(pmcd, 5)), true, true, "RST");
    pin(levelOf(pmcd, outputBox(pmcd, 6)), true, s.enabled, "REL");

    QFont title = p.font();
    title.setBold(true);
    p.setFont(title);
    p.setPen(ink);
    // The underscore of an instance name reaches below the line's box.
    const int centred = Qt::AlignHCenter | Qt::TextDontClip;
    p.drawText(QRect(body.left(), body.bottom() - 2 * textHeight - 2, body.width(), textHeight), centred, "PMCD");
    // A long instance name is set smaller rather than cut by the box's sides.
    p.setFont(fitted(title, s.instance, body.width() - 4));
    p.drawText(QRect(body.left(), body.bottom() - textHeight - 2, body.width(), textHeight), centred, s.instance);
}
