// The 55 ms Qt timer that drives a tick service in the programs. Ticks arrive only while the
// event loop runs, as with any timer of the GUI thread.
#pragma once

#include <QObject>
#include <QTimer>

#include "components/ticks/tick_service.h"

namespace kit {

class TickTimer : public QObject {
    Q_OBJECT
public:
    explicit TickTimer(TickService &service = TickService::instance(), QObject *parent = nullptr);
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }

private:
    TickService &m_service;
    QTimer m_timer;
};

// Starts the program's tick timer (once; later calls do nothing). Call after creating the
// QApplication; the timer belongs to the application object.
void startTickTimer();

} // namespace kit
