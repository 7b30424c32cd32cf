#include "firstpaint.h"

#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <utility>

namespace {

// A window that starts minimised is not painted until it is restored; what waits for the first
// paint does not wait longer than this.
constexpr int latestMilliseconds = 1000;

class FirstPaintFilter : public QObject
{
public:
    FirstPaintFilter(QWidget &window, std::function<void()> action)
        : QObject(&window)
        , m_action(std::move(action))
    {
        window.installEventFilter(this);
        QTimer::singleShot(latestMilliseconds, this, &FirstPaintFilter::run);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the children are painted and the whole window is flushed first.
            QMetaObject::invokeMethod(this, &FirstPaintFilter::run, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run()
    {
        if (!m_action)
            return;
        const std::function<void()> action = std::exchange(m_action, nullptr);
        deleteLater();
        action();
    }

    std::function<void()> m_action;
};

} // namespace

void afterFirstPaint(QWidget &window, std::function<void()> action)
{
    new FirstPaintFilter(window, std::move(action));
}

void exitAfterFirstPaintIfAsked(QWidget &window)
{
    if (qEnvironmentVariableIsSet("JC_EXIT_AFTER_FIRST_PAINT"))
        afterFirstPaint(window, [] { std::_Exit(0); });
}
