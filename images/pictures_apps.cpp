// The pictures of the application pages: the DCMs of board deskew,
// cascading, clock forwarding and clock switching with the outputs each
// arrangement uses, the clock multiplexers, and the DDR output registers.
// Each is a small schematic: blocks as boxes with their pins, global buffers
// as triangles, wires between them and labels where a wire leaves the
// picture.

#include "Pictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <map>

namespace {

// Ink draws outlines and text, kBody fills blocks and buffers, kUsed (red) marks the clock paths
// an application uses and kFeedback (blue) marks feedback loops.
const QColor kInk(0x1f, 0x2d, 0x3d);
const QColor kBody(0xe3, 0xec, 0xf7);
const QColor kUsed(0xc0, 0x39, 0x2b);
const QColor kFeedback(0x1d, 0x5f, 0xa8);

// Text is drawn without antialiasing, so glyph edges keep only the pen colour and add no blended
// shades.
QFont font(int points, bool bold)
{
    QFont f("DejaVu Sans", points, bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Sets the font and pen on every call, because wire, port and the block painters each leave their
// own pen and brush on the painter.
void text(QPainter& p, const QRect& box, const QString& s, int flags, int points = 7, bool bold = false,
          QColor colour = kInk)
{
    p.setFont(font(points, bold));
    p.setPen(colour);
    p.drawText(box, flags, s);
}

void wire(QPainter& p, const QPolygon& points, QColor colour = kInk)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

// A global buffer pointing right, its input at `in`; gives its output.
QPoint buffer(QPainter& p, QPoint in, const QString& name = "BUFG")
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(kBody);
    p.drawPolygon(QPolygon({in + QPoint(0, -8), in + QPoint(0, 8), in + QPoint(16, 0)}));
    // Global buffers are the plain triangles; other buffers say what they are.
    if (name != "BUFG")
        text(p, QRect(in.x() - 12, in.y() - 20, 40, 11), name, Qt::AlignCenter, 6);
    return in + QPoint(16, 0);
}

// An inverter pointing right, its input at `in`; gives its output.
QPoint inverter(QPainter& p, QPoint in)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(kBody);
    p.drawPolygon(QPolygon({in + QPoint(0, -7), in + QPoint(0, 7), in + QPoint(13, 0)}));
    p.setBrush(Qt::white);
    p.drawEllipse(in + QPoint(16, 0), 3, 3);
    return in + QPoint(19, 0);
}

// A block: its title inside at the top, inputs on the left and outputs on
// the right at the given heights. Gives the pins' outer points by name.
struct Block {
    QRect box;
    QString title;
    // Pin heights are absolute picture coordinates, not offsets from the box's top.
    std::vector<std::pair<QString, int>> inputs;
    std::vector<std::pair<QString, int>> outputs;
};

// Each pin is a 10-pixel stub outside the box. Input names sit in the left half of the box,
// left-aligned, and output names are right-aligned in the right half. The map is keyed by name, so
// a name used twice keeps only its last point. For example, a box with left 40 puts an input's
// outer point at x 30.
std::map<QString, QPoint> drawBlock(QPainter& p, const Block& b)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(kBody);
    p.drawRect(b.box);
    text(p, QRect(b.box.left(), b.box.top() + 2, b.box.width(), 14), b.title, Qt::AlignCenter, 7, true);
    std::map<QString, QPoint> pins;
    for (const auto& [name, y] : b.inputs) {
        QPoint outer(b.box.left() - 10, y);
        wire(p, QPolygon({outer, QPoint(b.box.left(), y)}));
        text(p, QRect(b.box.left() + 3, y - 6, b.box.width() / 2, 12), name, Qt::AlignLeft | Qt::AlignVCenter, 6);
        pins[name] = outer;
    }
    for (const auto& [name, y] : b.outputs) {
        QPoint outer(b.box.right() + 10, y);
        wire(p, QPolygon({QPoint(b.box.right(), y), outer}));
        text(p, QRect(b.box.center().x(), y - 6, b.box.width() / 2 - 3, 12), name,
             Qt::AlignRight | Qt::AlignVCenter, 6);
        pins[name] = outer;
    }
    return pins;
}

// A label where a wire leaves the picture.
void port(QPainter& p, QPoint at, const QString& name, bool left)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(at, 3, 3);
    QRect box = left ? QRect(at.x() - 104, at.y() - 7, 100, 14) : QRect(at.x() + 5, at.y() - 7, 100, 14);
    text(p, box, name, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, 6);
}

// A DCM with its clock input and feedback, the outputs listed in use.
// `loop` is the output that closes an internal feedback loop through a
// buffer, empty for external feedback (from the board) or none.
struct DcmView {
    QString title = "DCM";
    // These are the outputs in drawing order from the top.
    QStringList outputs;
    QString loop;
    // The application's buffer on the loop output also closes the loop.
    bool sharedLoop = false;
    bool externalFeedback = false;
    bool noFeedback = false;
    // CLKIN comes from a device pin (a port), not from another block.
    bool clkinPort = true;
};

// This is the vertical spacing between outputs. It also puts CLKFB one pitch below CLKIN, so a box
// with top 20 has CLKIN at y 50 and CLKFB at y 76.
constexpr int kOutputPitch = 26;

// Draws the DCM; gives its pins' outer points. An application output that
// shares the loop starts after the loop's buffer ("<name>+buf").
std::map<QString, QPoint> drawDcm(QPainter& p, const DcmView& v, QRect box)
{
    // CLKIN sits 30 pixels below the top, and the first output is drawn level with it.
    Block b{box, v.title, {{"CLKIN", box.top() + 30}}, {}};
    if (!v.noFeedback)
        b.inputs.push_back({"CLKFB", box.top() + 30 + kOutputPitch});
    int y = box.top() + 30;
    QStringList outs = v.outputs;
    // A loop output that the application does not use is put first, so it sits at CLKIN's height
    // and the other outputs move down one pitch.
    if (!v.loop.isEmpty() && !outs.contains(v.loop))
        outs.prepend(v.loop);
    for (const QString& o : outs) {
        b.outputs.push_back({o, y});
        y += kOutputPitch;
    }
    std::map<QString, QPoint> pins = drawBlock(p, b);
    if (v.clkinPort)
        port(p, pins["CLKIN"], "CLKIN", true);
    if (v.externalFeedback)
        port(p, pins["CLKFB"], "board", true);
    // Without an internal loop, only the block and its ports are drawn.
    if (v.loop.isEmpty())
        return pins;
    const QPoint out = pins[v.loop];
    const QPoint fb = pins["CLKFB"];
    // Feedback wires run 12 pixels below the box, then left to 8 pixels before CLKFB's stub, then
    // up into it.
    const int low = box.bottom() + 12;
    QPoint tap;
    // The shared case needs no second buffer. The loop buffer starts 8 pixels right of the output,
    // and the feedback is tapped 8 pixels past its output. For an output at x 146, the buffer
    // spans x 154 to 170 and the tap is at x 178. Callers use the "+buf" point to continue the
    // application's wire from after the buffer.
    if (v.sharedLoop) {
        QPoint buf = buffer(p, out + QPoint(8, 0));
        wire(p, QPolygon({out, out + QPoint(8, 0)}), kUsed);
        pins[v.loop + "+buf"] = buf;
        tap = buf + QPoint(8, 0);
        wire(p, QPolygon({buf, tap}), kUsed);
        wire(p, QPolygon({tap, QPoint(tap.x(), low), QPoint(fb.x() - 8, low), QPoint(fb.x() - 8, fb.y()), fb}),
             kFeedback);
        return pins;
    }
    // The loop output is not among the listed outputs, so its buffer leads straight into the
    // feedback route.
    if (!v.outputs.contains(v.loop)) {
        // An output used for the loop alone has its buffer in line.
        QPoint buf = buffer(p, out + QPoint(4, 0));
        wire(p, QPolygon({out, out + QPoint(4, 0)}), kFeedback);
        wire(p, QPolygon({buf, buf + QPoint(4, 0), QPoint(buf.x() + 4, low), QPoint(fb.x() - 8, low),
                          QPoint(fb.x() - 8, fb.y()), fb}),
             kFeedback);
        return pins;
    }
    // The loop's own buffer hangs below the output it shares.
    const QPoint branch = out + QPoint(6, 0);
    const int by = qMin(out.y() + 14, low - 10);
    wire(p, QPolygon({branch, QPoint(branch.x(), by), QPoint(branch.x() + 6, by)}), kFeedback);
    QPoint buf = buffer(p, QPoint(branch.x() + 6, by));
    wire(p, QPolygon({buf, QPoint(buf.x() + 6, by), QPoint(buf.x() + 6, low), QPoint(fb.x() - 8, low),
                      QPoint(fb.x() - 8, fb.y()), fb}),
         kFeedback);
    return pins;
}

// Maps the picture keys, in both spellings where they differ, to DCM pin names. A key with no
// entry is returned unchanged.
QString clockName(const QString& key)
{
    static const std::map<QString, QString> names = {
        {"Clk0", "CLK0"},     {"Clk90", "CLK90"},   {"Clk180", "CLK180"},     {"Clk270", "CLK270"},
        {"Clk2x", "CLK2X"},   {"Clk2x180", "CLK2X180"}, {"Clkdv", "CLKDV"},   {"ClkDv", "CLKDV"},
        {"Clkfx", "CLKFX"},   {"ClkFx", "CLKFX"},   {"Clkfx180", "CLKFX180"}, {"ClkFx180", "CLKFX180"},
        {"Clock", "CLK"},     {"Clock2x", "CLK2X180"}};
    auto it = names.find(key);
    return it == names.end() ? key : it->second;
}

// Gives the output 180 degrees from CLK0, CLK2X or CLKFX, and an empty string for any other clock.
QString partnerOf(const QString& clock)
{
    return clock == "CLK0" ? "CLK180" : clock == "CLK2X" ? "CLK2X180" : clock == "CLKFX" ? "CLKFX180" : QString();
}

// The forwarding side of a DCM: its clock through a buffer to C0, and C1
// from the partner output or by inversion. External feedback for board
// deskew, internal otherwise.
void drawForwardingDcm(QPainter& p, const QSize& size, const QString& clock, bool inversion, bool board,
                       bool oneClock)
{
    DcmView v;
    v.title = board ? "DCM INST1" : "DCM";
    v.outputs << clock;
    // The partner output is listed only when C1 comes from it, not when the register inverts
    // locally or when there is a single clock.
    if (!inversion && !oneClock)
        v.outputs << partnerOf(clock);
    v.externalFeedback = board;
    if (!board) {
        // The loop closes on CLK2X for the doubled clocks and on CLK0 otherwise. For CLK90 the
        // loop is CLK0, which is not listed, so CLK0 is drawn at the top with its buffer in line
        // and CLK90 is drawn one pitch below.
        v.loop = clock == "CLK2X" || clock == "CLK2X180" ? "CLK2X" : "CLK0";
        v.sharedLoop = v.loop == clock;
    }
    // For a 238×166 picture the box spans y 20 to 129, with height 166 - 56 = 110.
    QRect box(40, 20, 96, size.height() - 56);
    auto pins = drawDcm(p, v, box);
    const int right = size.width() - 28;
    QPoint c0;
    // When the application's clock is the loop output, C0 continues from the tap after the shared
    // loop buffer. Otherwise the clock gets its own buffer 36 pixels to the right.
    if (v.sharedLoop) {
        c0 = pins[clock + "+buf"] + QPoint(8, 0);
    } else {
        QPoint o = pins[clock];
        c0 = buffer(p, o + QPoint(36, 0));
        wire(p, QPolygon({o, o + QPoint(36, 0)}), kUsed);
    }
    wire(p, QPolygon({c0, QPoint(right, c0.y())}), kUsed);
    // The C1 label exists only when a second clock is forwarded.
    port(p, QPoint(right + 2, c0.y()), oneClock ? "C" : "C0", false);
    if (oneClock)
        return;
    // With local inversion the register makes C1 itself.
    if (inversion)
        return;
    // The partner is listed here because neither inversion nor oneClock is set.
    QPoint o1 = pins[partnerOf(clock)];
    QPoint c1 = buffer(p, o1 + QPoint(36, 0));
    wire(p, QPolygon({o1, o1 + QPoint(36, 0)}), kUsed);
    wire(p, QPolygon({c1, QPoint(right, c1.y())}), kUsed);
    port(p, QPoint(right + 2, c1.y()), "C1", false);
}

// A DDR output register with its pins; the clocks come from the left.
void drawRegister(QPainter& p, const QSize& size, const QString& kind, bool inversion)
{
    // An empty kind draws no register, only the clock passing through an output buffer to the
    // board.
    const bool none = kind.isEmpty();
    if (none) {
        wire(p, QPolygon({QPoint(30, 85), QPoint(120, 85)}), kUsed);
        port(p, QPoint(28, 85), "clock", true);
        p.setPen(QPen(kInk, 2));
        p.setBrush(kBody);
        p.drawPolygon(QPolygon({QPoint(120, 70), QPoint(120, 100), QPoint(150, 85)}));
        text(p, QRect(104, 52, 64, 14), "OBUF", Qt::AlignCenter, 6, true);
        wire(p, QPolygon({QPoint(150, 85), QPoint(230, 85)}), kUsed);
        port(p, QPoint(232, 85), "to the board", false);
        return;
    }
    // ODDR has one clock, C. The OFDDR kinds have C0 and C1. A name starting with "OFDDRT" adds a
    // T input and calls the output O. A name ending in "CPE" takes PRE/CLR instead of S/R.
    const bool oddr = kind == "ODDR";
    const bool tristate = kind.startsWith("OFDDRT");
    const bool presetClear = kind.endsWith("CPE");
    QStringList ins;
    if (oddr)
        ins << "D1" << "D2" << "C" << "CE" << "S" << "R";
    else
        ins << "D0" << "D1" << "C0" << "C1" << "CE" << (presetClear ? "PRE" : "S") << (presetClear ? "CLR" : "R");
    if (tristate)
        ins << "T";
    Block b{QRect(100, 18, 90, size.height() - 34), kind, {}, {{tristate ? "O" : "Q", 80}}};
    int y = 40;
    for (const QString& in : ins) {
        b.inputs.push_back({in, y});
        // The inputs share the height minus 60, using integer division. A 171-pixel picture with
        // ODDR's six inputs gives 111 / 6 = 18, which places them at y 40, 58 and so on up to 130.
        // OFDDRTCPE's eight inputs are spaced 13 apart.
        y += (size.height() - 60) / ins.size();
    }
    auto pins = drawBlock(p, b);
    for (const QString& in : ins) {
        QPoint at = pins[in];
        const bool clock = in == "C" || in == "C0" || in == "C1";
        // With inversion, C1 is fed from a point 40 pixels left of C0's stub. The wire drops to
        // C1's height and enters an inverter placed 22 pixels before the stub, whose output ends 3
        // pixels short of it. C0 comes before C1 in the list, so its stub already exists.
        if (in == "C1" && inversion) {
            QPoint inv = pins["C0"] + QPoint(-40, 0);
            wire(p, QPolygon({inv, QPoint(inv.x(), at.y()), at - QPoint(22, 0)}), kUsed);
            QPoint out = inverter(p, at - QPoint(22, 0));
            wire(p, QPolygon({out, at}), kUsed);
            continue;
        }
        // Clock inputs are drawn in the used colour and the rest in ink.
        wire(p, QPolygon({QPoint(30, at.y()), at}), clock ? kUsed : kInk);
        // D0, and D1 on ODDR, are labelled "1". The remaining data inputs are labelled "0". Every
        // other input is labelled with its own name.
        QString source = in == "D0" || (in == "D1" && oddr) ? "1" : (in == "D1" || in == "D2") ? "0" : in;
        port(p, QPoint(28, at.y()), source, true);
    }
    QPoint q = pins[tristate ? "O" : "Q"];
    wire(p, QPolygon({q, QPoint(size.width() - 44, q.y())}), kUsed);
    port(p, QPoint(size.width() - 42, q.y()), "pad", false);
}

// The second DCM of board deskew: the board clock enters once, drives the
// first DCM and the second, whose feedback output closes its loop.
void drawDeskewSecond(QPainter& p, const QSize& size, const QString& loop)
{
    // The board clock enters at y 40 through IBUFG towards INST1's CLKIN. A branch at x 90 drops
    // 40 pixels, runs to x 230 and then goes to INST2's CLKIN, which for that reason is not drawn
    // as a port.
    const int y = 40;
    port(p, QPoint(20, y), "", true);
    text(p, QRect(6, y + 8, 90, 12), "board clock", Qt::AlignLeft, 6);
    QPoint ibuf = buffer(p, QPoint(34, y), "IBUFG");
    wire(p, QPolygon({QPoint(20, y), QPoint(34, y)}));
    wire(p, QPolygon({ibuf, QPoint(150, y)}));
    port(p, QPoint(152, y), "INST1 CLKIN", false);
    DcmView v;
    v.title = "DCM INST2";
    // No outputs are listed, so the loop output is the only one and is drawn at the top with its
    // buffer in line.
    v.loop = loop;
    v.clkinPort = false;
    QRect box(270, 14, 100, size.height() - 44);
    auto pins = drawDcm(p, v, box);
    const QPoint clkin = pins["CLKIN"];
    wire(p, QPolygon({QPoint(90, y), QPoint(90, y + 40), QPoint(230, y + 40), QPoint(230, clkin.y()), clkin}));
    QPoint out = pins[loop];
    // A second buffer 40 pixels along the loop output carries the same clock out as the internal
    // clock.
    QPoint g = buffer(p, out + QPoint(40, 0));
    wire(p, QPolygon({out, out + QPoint(40, 0)}), kUsed);
    wire(p, QPolygon({g, QPoint(size.width() - 80, out.y())}), kUsed);
    port(p, QPoint(size.width() - 78, out.y()), "internal clock", false);
}

void drawCascadeFirst(QPainter& p, const QSize& size, const QString& clock)
{
    DcmView v;
    v.title = "DCM INST1";
    v.outputs << clock;
    // The loop is chosen as in drawForwardingDcm, and the chosen clock either continues after the
    // shared loop buffer or gets its own buffer 30 pixels to the right before going to INST2.
    v.loop = clock == "CLK2X" || clock == "CLK2X180" ? "CLK2X" : "CLK0";
    v.sharedLoop = v.loop == clock;
    auto pins = drawDcm(p, v, QRect(56, 22, 100, size.height() - 60));
    QPoint b;
    if (v.sharedLoop) {
        b = pins[clock + "+buf"] + QPoint(8, 0);
    } else {
        QPoint o = pins[clock];
        b = buffer(p, o + QPoint(30, 0));
        wire(p, QPolygon({o, o + QPoint(30, 0)}), kUsed);
    }
    wire(p, QPolygon({b, QPoint(size.width() - 70, b.y())}), kUsed);
    port(p, QPoint(size.width() - 68, b.y()), "INST2 CLKIN", false);
}

void drawCascadeSecond(QPainter& p, const QSize& size)
{
    // The pin heights are fixed rather than derived from the box. "CLK..." stands for whichever
    // output is used.
    Block b{QRect(70, 22, 100, size.height() - 60), "DCM INST2",
            {{"CLKIN", 52}, {"CLKFB", 74}, {"RST", 96}},
            {{"CLK...", 52}, {"LOCKED", 96}}};
    auto pins = drawBlock(p, b);
    wire(p, QPolygon({QPoint(10, 52), pins["CLKIN"]}), kUsed);
    port(p, QPoint(8, 52), "", true);
    text(p, QRect(4, 30, 60, 12), "from INST1", Qt::AlignLeft, 6);
    text(p, QRect(20, size.height() - 30, size.width() - 30, 24),
         "RST held until INST1 locks", Qt::AlignLeft | Qt::AlignVCenter, 6);
}

void drawSwitchingDcm(QPainter& p, const QSize& size, int inst, const QString& key)
{
    const QString clock = clockName(key);
    DcmView v;
    v.title = QString("DCM INST%1").arg(inst);
    v.outputs << clock;
    // Synthesised outputs are drawn with no CLKFB and no loop. Every other clock loops on CLK2X or
    // CLK0, as in the forwarding pictures.
    const bool synth = clock.startsWith("CLKFX");
    v.noFeedback = synth;
    if (!synth)
        v.loop = clock == "CLK2X" || clock == "CLK2X180" ? "CLK2X" : "CLK0";
    auto pins = drawDcm(p, v, QRect(70, 16, 100, size.height() - 50));
    // The multiplexer takes the output itself, beside any feedback buffer.
    QPoint o = pins[clock];
    wire(p, QPolygon({o, QPoint(size.width() - 90, o.y())}), kUsed);
    port(p, QPoint(size.width() - 88, o.y()), inst == 1 ? "mux I0" : "mux I1", false);
}

void drawSwitchingMux(QPainter& p, const QSize& size, bool control)
{
    // The multiplexer is a trapezoid 60 pixels wide, centred on the picture. Its half-height is at
    // most 50 and leaves 8 pixels at the top and bottom. A height of 171 gives mid 85, half 50 and
    // inputs at y 60 and 110. A height of 65 gives mid 32, half 24 and inputs at y 20 and 44.
    const int mid = size.height() / 2;
    const int half = qMin(mid - 8, 50);
    const int x = size.width() / 2 - 30;
    p.setPen(QPen(kInk, 2));
    p.setBrush(kBody);
    p.drawPolygon(QPolygon({QPoint(x, mid - half), QPoint(x, mid + half), QPoint(x + 60, mid + half / 2),
                            QPoint(x + 60, mid - half / 2)}));
    text(p, QRect(x, mid - 7, 60, 14), control ? "BUFGCTRL" : "BUFGMUX", Qt::AlignCenter, 6, true);
    const int i0 = mid - half / 2;
    const int i1 = mid + half / 2;
    wire(p, QPolygon({QPoint(20, i0), QPoint(x, i0)}), kUsed);
    wire(p, QPolygon({QPoint(20, i1), QPoint(x, i1)}), kUsed);
    text(p, QRect(24, i0 - 13, 80, 12), "I0 from INST1", Qt::AlignLeft, 6);
    text(p, QRect(24, i1 - 13, 80, 12), "I1 from INST2", Qt::AlignLeft, 6);
    wire(p, QPolygon({QPoint(x + 60, mid), QPoint(size.width() - 60, mid)}), kUsed);
    port(p, QPoint(size.width() - 58, mid), "CLK_OUT", false);
    if (control) {
        const char* const pins[] = {"S0", "S1", "CE0", "CE1", "IGNORE0", "IGNORE1"};
        // The six control pin names are laid out in three columns of two rows below the
        // multiplexer.
        for (int i = 0; i < 6; ++i)
            text(p, QRect(x - 40 + (i / 2) * 50, mid + half + 4 + (i % 2) * 12, 50, 12), pins[i], Qt::AlignLeft, 6);
    } else {
        text(p, QRect(x + 20, mid + half / 2 + 2, 40, 12), "S", Qt::AlignLeft, 6);
    }
}

// The name, size and depth are stored as given. The painter receives the size at draw time.
void add(std::vector<PictureSpec>& out, const QString& name, int w, int h, int depth,
         std::function<void(QPainter&, const QSize&)> draw)
{
    out.push_back({name, w, h, depth, std::move(draw)});
}

} // namespace

void addApplicationPictures(std::vector<PictureSpec>& out)
{
    // These are board deskew's first DCM pictures: two clocks, each with local inversion and with
    // the partner output for C1, all with external feedback.
    for (const char* clock : {"Clk0", "Clk2x"})
        for (bool inv : {true, false}) {
            const QString c = clockName(clock);
            add(out, QString("bddskDcm1%1%2").arg(clock, inv ? "Inv" : "NoInv"), 238, 166, 8,
                [c, inv](QPainter& p, const QSize& s) { drawForwardingDcm(p, s, c, inv, true, false); });
        }
    for (const char* clock : {"Clk0", "Clk2x"}) {
        const QString c = clockName(clock);
        add(out, QString("bddskDcm2%1").arg(clock), 524, 154, 8,
            [c](QPainter& p, const QSize& s) { drawDeskewSecond(p, s, c); });
        // This variant of the first DCM forwards a single clock, C, with board feedback.
        add(out, QString("tal4bdDcm1%1").arg(clock), 238, 166, 8,
            [c](QPainter& p, const QSize& s) { drawForwardingDcm(p, s, c, true, true, true); });
    }
    for (const char* clock : {"Clk0", "Clk90", "Clk180", "Clk270", "Clk2x", "Clk2x180", "Clkdv"}) {
        const QString c = clockName(clock);
        add(out, QString("cascadeDcm1%1").arg(clock), 296, 179, 8,
            [c](QPainter& p, const QSize& s) { drawCascadeFirst(p, s, c); });
    }
    add(out, "cascadeDcm2", 216, 179, 8, [](QPainter& p, const QSize& s) { drawCascadeSecond(p, s); });

    // The NoInv entries appear only for CLK0, CLK2X and CLKFX, the clocks that have a partner
    // output to drive C1.
    const std::pair<const char*, bool> forwarded[] = {
        {"Clk0", true},  {"Clk0", false},  {"Clk90", true},    {"Clk180", true},   {"Clk270", true},  {"Clk2x", true},
        {"Clk2x", false}, {"Clk2x180", true}, {"ClkDv", true}, {"ClkFx", true},   {"ClkFx", false}, {"ClkFx180", true}};
    for (const auto& [clock, inv] : forwarded) {
        const QString c = clockName(clock);
        // A structured binding cannot be captured by a lambda before C++20, so the flag is copied
        // into a plain variable.
        const bool invert = inv;
        add(out, QString("clkfwdDcm%1%2").arg(clock, inv ? "Inv" : "NoInv"), 238, 171, 8,
            [c, invert](QPainter& p, const QSize& s) { drawForwardingDcm(p, s, c, invert, false, false); });
    }

    // This is the only picture in the list stored at 24 bits.
    add(out, "clkswitchBufgctrl", 330, 171, 24, [](QPainter& p, const QSize& s) { drawSwitchingMux(p, s, true); });
    add(out, "clkswitchBufgmux", 344, 65, 8, [](QPainter& p, const QSize& s) { drawSwitchingMux(p, s, false); });
    // This loop makes twenty pictures named after the raw key, for example clkswitchDcm1Clk0.
    // Instance 1 is 145 pixels high and instance 2 is 149. Every one is 344 pixels wide except
    // instance 2's Clk90, which is 338.
    for (int inst : {1, 2})
        for (const char* clock :
             {"Clk0", "Clk90", "Clk180", "Clk270", "Clk2x", "Clkdv", "Clkfx", "Clkfx180", "Clock", "Clock2x"}) {
            const QString key = clock;
            const bool narrow = inst == 2 && key == "Clk90";
            add(out, QString("clkswitchDcm%1%2").arg(inst).arg(key), narrow ? 338 : 344, inst == 1 ? 145 : 149, 8,
                [inst, key](QPainter& p, const QSize& s) { drawSwitchingDcm(p, s, inst, key); });
        }

    add(out, "oddr", 286, 171, 8, [](QPainter& p, const QSize& s) { drawRegister(p, s, "ODDR", false); });
    add(out, "oddrcpe", 286, 171, 8, [](QPainter& p, const QSize& s) { drawRegister(p, s, "OFDDRCPE", false); });
    add(out, "oddrrse", 286, 171, 8, [](QPainter& p, const QSize& s) { drawRegister(p, s, "OFDDRRSE", false); });
    add(out, "ofddrNone", 286, 171, 8, [](QPainter& p, const QSize& s) { drawRegister(p, s, QString(), false); });
    // These are the four OFDDR variants, each with and without local inversion. For example,
    // "tcpe" gives kind OFDDRTCPE and the names ofddrtcpeInvert and ofddrtcpeNoInvert.
    for (const char* kind : {"cpe", "rse", "tcpe", "trse"})
        for (bool inv : {true, false}) {
            const QString k = QString("OFDDR") + QString(kind).toUpper();
            add(out, QString("ofddr%1%2").arg(kind, inv ? "Invert" : "NoInvert"), 286, 171, 8,
                [k, inv](QPainter& p, const QSize& s) { drawRegister(p, s, k, inv); });
        }
}
