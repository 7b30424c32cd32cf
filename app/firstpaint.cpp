#include "firstpaint.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdlib>

namespace {

class FirstPaintFilter : public QObject
{
public:
    FirstPaintFilter(QWidget &window, std::function<void()> action)
        : QObject(&window)
        , m_action(std::move(action))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the children are painted and the whole window is flushed first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_action();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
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
