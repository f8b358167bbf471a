// The single-instance guard of the Qt programs: an InstanceLock decides who is first; the first
// instance listens on a local socket beside the lock (mode 0600, per user); a second instance
// connects, sends its activation message and ends. The first instance emits
// activationRequested with the second one's arguments; raiseWindow() brings a window to the
// front (restored when minimised). A socket path too long for the system uses
// $XDG_RUNTIME_DIR; without one the second instance is still detected, only not forwarded.
#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "components/instance/double_inst.h"
#include "components/instance/instance_lock.h"

class QLocalServer;
class QWidget;

namespace kit {

class LocalInstanceChannel : public QObject, public InstanceChannel {
    Q_OBJECT
public:
    // directory: where the lock and the socket lie; the per-user kit directory when empty.
    explicit LocalInstanceChannel(std::string directory = {}, QObject *parent = nullptr);
    ~LocalInstanceChannel() override;

    bool claim(const std::string &name) override;
    bool activateFirst(const std::vector<std::string> &args) override;

    bool listening() const;
    std::string socketPath() const { return m_socketPath; }

signals:
    // In the first instance: a second one asked to come to the front; args are its arguments
    // as they were given (bytes).
    void activationRequested(const std::vector<std::string> &args);

private:
    void startServer();
    void readConnection();

    std::string m_directory;
    std::unique_ptr<InstanceLock> m_lock;
    std::string m_socketPath;
    QLocalServer *m_server = nullptr;
};

// Restores a minimised window, brings it to the top and activates it.
void raiseWindow(QWidget &window);

} // namespace kit
