// The phase example of the PLL Output Clock Settings page: the VCO clock and
// one output counter dividing it by 4, drawn at the phases 0, 45, 90 and 180
// degrees, with the phase step of one VCO tap marked. The white background
// is the colour the dialog leaves transparent.

#include "Pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kLeft = 130;     // where the traces start
constexpr int kPeriodPx = 44;  // one VCO period
constexpr int kHigh = 22;      // trace height
constexpr int kDivide = 4;

// A clock trace from kLeft to right: its period and high time in pixels,
// delayed by offset.
void trace(QPainter& p, int y, int period, int highTime, int offset, int right)
{
    auto highAt = [&](int x) { return (((x - kLeft - offset) % period) + period) % period < highTime; };
    auto level = [&](bool high) { return high ? y - kHigh : y; };
    QPainterPath path;
    bool high = highAt(kLeft);
    path.moveTo(kLeft, level(high));
    for (int x = kLeft + 1; x <= right; ++x) {
        const bool now = highAt(x);
        if (now == high)
            continue;
        path.lineTo(x, level(high));
        path.lineTo(x, level(now));
        high = now;
    }
    path.lineTo(right, level(high));
    p.drawPath(path);
}

void label(QPainter& p, int y, const QString& text)
{
    p.drawText(QRect(6, y - kHigh, kLeft - 14, kHigh), Qt::AlignRight | Qt::AlignVCenter, text);
}

void drawWaveform(QPainter& p, const QSize& size)
{
    const int right = size.width() - 12;
    QFont title("DejaVu Sans", 10, QFont::Bold);
    QFont body("DejaVu Sans", 8);
    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 8, size.width(), 20), Qt::AlignCenter, "CLKOUT_PHASE with CLKOUT_DIVIDE = 4");

    p.setFont(body);
    QPen clock(QColor(0, 0, 160), 2);
    QPen output(QColor(160, 0, 0), 2);
    int y = 80;
    p.setPen(Qt::black);
    label(p, y, "VCO");
    p.setPen(clock);
    trace(p, y, kPeriodPx, kPeriodPx / 2, 0, right);

    struct Phase {
        const char* text;
        int eighths; // delay in eighths of a VCO period
    };
    const Phase phases[] = {{"PHASE = 0.000", 0}, {"PHASE = 11.250", 1}, {"PHASE = 45.000", 4},
                            {"PHASE = 90.000", 8}, {"PHASE = 180.000", 16}, {"PHASE = -90.000", 24}};
    const int outPeriod = kDivide * kPeriodPx;
    for (const Phase& ph : phases) {
        y += 50;
        p.setPen(Qt::black);
        label(p, y, ph.text);
        p.setPen(output);
        trace(p, y, outPeriod, outPeriod / 2, ph.eighths * kPeriodPx / 8, right);
    }

    // Dotted lines at the VCO edges show the taps the phase moves by.
    QPen grid(QColor(150, 150, 150), 1, Qt::DotLine);
    p.setPen(grid);
    for (int x = kLeft; x < right; x += kPeriodPx)
        p.drawLine(x, 50, x, y + 6);

    p.setPen(Qt::black);
    const int noteTop = y + 20;
    p.drawText(QRect(12, noteTop, size.width() - 24, size.height() - noteTop - 6), Qt::TextWordWrap,
               "The phase delays an output in steps of one eighth of a VCO period: 360 / (8 x CLKOUT_DIVIDE) "
               "degrees, here 11.25 degrees.  A negative phase is the same edge one output period earlier.");
}

} // namespace

void addWaveformPictures(std::vector<PictureSpec>& out)
{
    out.push_back({"waveform", 499, 452, 24, drawWaveform});
}
