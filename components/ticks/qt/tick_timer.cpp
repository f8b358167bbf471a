// The Qt timer behind the tick service.
#include "components/ticks/qt/tick_timer.h"

#include <QCoreApplication>

namespace kit {

// Forwards each timeout of a precise QTimer to the service's tick(), and keeps one such timer for
// the whole program.
TickTimer::TickTimer(TickService &service, QObject *parent) : QObject(parent), m_service(service)
{
    m_timer.setInterval(TickService::tickMilliseconds);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_service.tick(); });
}

void TickTimer::start() { m_timer.start(); }

void TickTimer::stop() { m_timer.stop(); }

void startTickTimer()
{
    static TickTimer *timer = nullptr;
    if (timer != nullptr || QCoreApplication::instance() == nullptr)
        return;
    timer = new TickTimer(TickService::instance(), QCoreApplication::instance());
    // The application deletes the timer as its child; clearing the pointer lets a later
    // application start a new one.
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { timer = nullptr; });
    timer->start();
}

} // namespace kit
