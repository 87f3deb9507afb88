// The pictures of the two conversion pages: a DCM whose output a PLL
// filters, and a PLL whose output drives a DCM. The pin that carries the
// clock between the two blocks is left without a name: the page lays the
// caption bitmap of the chosen output over it (textCLK0, textCLKFX,
// textCLKOUTDCM3 ...), at the places the conversion forms know.

#include "Pictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace {

const QColor kInk(0x1f, 0x2d, 0x3d);
const QColor kBody(0xe3, 0xec, 0xf7);
const QColor kClock(0xc0, 0x39, 0x2b);
const QColor kLoop(0x1d, 0x5f, 0xa8);

void text(QPainter& p, const QRect& box, const QString& s, int flags, int points = 8, bool bold = false)
{
    QFont f("DejaVu Sans", points, bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(box, flags, s);
}

void wire(QPainter& p, const QPolygon& points, QColor colour = kInk)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

// A buffer pointing right with its input at `in`; gives its output.
QPoint buffer(QPainter& p, QPoint in, const QString& name)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(kBody);
    p.drawPolygon(QPolygon({in + QPoint(0, -10), in + QPoint(0, 10), in + QPoint(20, 0)}));
    text(p, QRect(in.x() - 10, in.y() + 11, 40, 12), name, Qt::AlignCenter, 7);
    return in + QPoint(20, 0);
}

QPoint inverter(QPainter& p, QPoint in)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(kBody);
    p.drawPolygon(QPolygon({in + QPoint(0, -8), in + QPoint(0, 8), in + QPoint(15, 0)}));
    p.setBrush(Qt::white);
    p.drawEllipse(in + QPoint(18, 0), 3, 3);
    return in + QPoint(21, 0);
}

// A port where a wire leaves the picture, its name above it: on the left
// edge the name starts at the port, on the right edge it ends there.
void port(QPainter& p, QPoint at, const QString& name, bool leftEdge)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(at, 3, 3);
    QRect box = leftEdge ? QRect(at.x() - 8, at.y() - 22, 90, 12) : QRect(at.x() - 86, at.y() - 22, 90, 12);
    text(p, box, name, (leftEdge ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, 7);
}

// A block with its title; each pin a stub with its name inside the box. A
// pin with an empty name is the one the page captions.
struct Pin {
    QString name;
    int y;
};

void block(QPainter& p, const QRect& box, const QString& title, const std::vector<Pin>& inputs,
           const std::vector<Pin>& outputs)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(kBody);
    p.drawRect(box);
    text(p, QRect(box.left(), box.top() + 4, box.width(), 16), title, Qt::AlignCenter, 9, true);
    for (const Pin& pin : inputs) {
        wire(p, QPolygon({QPoint(box.left() - 12, pin.y), QPoint(box.left(), pin.y)}));
        text(p, QRect(box.left() + 4, pin.y - 7, box.width() / 2, 14), pin.name, Qt::AlignLeft | Qt::AlignVCenter, 7);
    }
    for (const Pin& pin : outputs) {
        wire(p, QPolygon({QPoint(box.right(), pin.y), QPoint(box.right() + 12, pin.y)}));
        text(p, QRect(box.center().x(), pin.y - 7, box.width() / 2 - 4, 14), pin.name,
             Qt::AlignRight | Qt::AlignVCenter, 7);
    }
}

// The PLL after the DCM: CLKIN1 from the DCM, its loop from CLKFBOUT, its
// reset from the DCM's LOCKED, its first output through a global buffer.
void filteringPll(QPainter& p, int clkin1Y)
{
    const QRect pll(328, 40, 110, 220);
    block(p, pll, "PLL_ADV", {{"CLKIN1", clkin1Y}, {"RST", 200}, {"CLKFBIN", 235}},
          {{"CLKOUT0", 70}, {"CLKFBOUT", 200}, {"LOCKED", 235}});
    wire(p, QPolygon({QPoint(450, 200), QPoint(462, 200), QPoint(462, 272), QPoint(304, 272), QPoint(304, 235),
                      QPoint(316, 235)}),
         kLoop);
    wire(p, QPolygon({QPoint(450, 70), QPoint(470, 70)}));
    QPoint out = buffer(p, QPoint(470, 70), "BUFG");
    wire(p, QPolygon({out, QPoint(500, 70)}));
    port(p, QPoint(503, 70), "CLKOUT0_OUT", false);
}

void filterDcmOutput(QPainter& p, const QSize&, bool clk0)
{
    text(p, QRect(0, 4, 522, 16), clk0 ? "DCM CLK0 filtered by the PLL" : "DCM output filtered by the PLL",
         Qt::AlignCenter, 9, true);
    port(p, QPoint(10, 110), "CLKIN_IN", true);
    QPoint ibuf = buffer(p, QPoint(20, 110), "IBUFG");
    wire(p, QPolygon({ibuf, QPoint(68, 110)}));
    const QRect dcm(80, 40, 110, 220);
    // CLK0's name and the filtered output's are captions the page lays over.
    std::vector<Pin> outputs = {{"", 70}};
    if (!clk0)
        outputs.push_back({"", 150});
    outputs.push_back({"LOCKED", 235});
    block(p, dcm, "DCM_ADV", {{"CLKFB", 70}, {"CLKIN", 110}, {"RST", 235}}, outputs);
    // CLK0 closes the DCM's loop through a global buffer.
    QPoint bufg = buffer(p, QPoint(262, 70), "BUFG");
    wire(p, QPolygon({QPoint(202, 70), QPoint(262, 70)}), clk0 ? kClock : kLoop);
    wire(p, QPolygon({bufg, QPoint(300, 70), QPoint(300, 32), QPoint(60, 32), QPoint(60, 70), QPoint(68, 70)}), kLoop);
    if (clk0)
        wire(p, QPolygon({QPoint(300, 70), QPoint(308, 70), QPoint(308, 150), QPoint(316, 150)}), kClock);
    else
        wire(p, QPolygon({QPoint(202, 150), QPoint(328, 150)}), kClock);
    QPoint inv = inverter(p, QPoint(222, 235));
    wire(p, QPolygon({QPoint(202, 235), QPoint(222, 235)}));
    wire(p, QPolygon({inv, QPoint(280, 235), QPoint(280, 200), QPoint(316, 200)}));
    filteringPll(p, 150);
}

void filterDcmInput(QPainter& p, const QSize&)
{
    text(p, QRect(0, 4, 519, 16), "PLL output filtering the DCM input", Qt::AlignCenter, 9, true);
    port(p, QPoint(10, 70), "CLKIN1_IN", true);
    QPoint ibuf = buffer(p, QPoint(20, 70), "IBUFG");
    wire(p, QPolygon({ibuf, QPoint(68, 70)}));
    const QRect pll(80, 40, 120, 210);
    // The output that drives the DCM is captioned by the page.
    block(p, pll, "PLL_ADV", {{"CLKIN1", 70}, {"CLKFBIN", 190}, {"RST", 225}},
          {{"", 110}, {"CLKFBDCM", 190}, {"LOCKED", 225}});
    wire(p, QPolygon({QPoint(212, 190), QPoint(224, 190), QPoint(224, 268), QPoint(56, 268), QPoint(56, 190),
                      QPoint(68, 190)}),
         kLoop);
    wire(p, QPolygon({QPoint(212, 110), QPoint(338, 110)}), kClock);
    // The DCM waits in reset until the PLL has locked.
    QPoint inv = inverter(p, QPoint(250, 225));
    wire(p, QPolygon({QPoint(212, 225), QPoint(250, 225)}));
    wire(p, QPolygon({inv, QPoint(338, 225)}));
    const QRect dcm(350, 40, 100, 210);
    block(p, dcm, "DCM_ADV", {{"CLKFB", 70}, {"CLKIN", 110}, {"RST", 225}}, {{"CLK0", 70}, {"LOCKED", 225}});
    QPoint bufg = buffer(p, QPoint(470, 70), "BUFG");
    wire(p, QPolygon({QPoint(462, 70), QPoint(470, 70)}));
    wire(p, QPolygon({bufg, QPoint(508, 70)}));
    port(p, QPoint(512, 70), "CLK0_OUT", false);
    wire(p, QPolygon({QPoint(500, 70), QPoint(500, 32), QPoint(330, 32), QPoint(330, 70), QPoint(338, 70)}), kLoop);
}

} // namespace

void addConversionPictures(std::vector<PictureSpec>& out)
{
    out.push_back({"dcm2pll", 522, 291, 8, [](QPainter& p, const QSize& s) { filterDcmOutput(p, s, true); }});
    out.push_back({"dcm2pll2", 522, 291, 8, [](QPainter& p, const QSize& s) { filterDcmOutput(p, s, false); }});
    out.push_back({"pll2dcm", 519, 284, 8, filterDcmInput});
}
