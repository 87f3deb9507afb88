// The floor of any Qt Widgets program: one window shown and painted, then
// left at once, the same way `pendra gui --exit-when-shown` leaves.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

// Quits the event loop once the window has painted itself for the first time.
class QuitWhenPainted : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window("A bare window");
    QuitWhenPainted quit;
    window.installEventFilter(&quit);
    window.resize(640, 480);
    window.show();
    return app.exec();
}
