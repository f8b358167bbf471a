// The compile session's error writers behind the CoreMessages interface that the symbol
// table, the system library and the code generator report through, and behind the device
// reader's host interface.
#pragma once

#include "compiler/core/core_messages.h"
#include "compiler/core/device_description.h"

namespace lumex {

class CompileSession;

class SessionMessages : public CoreMessages {
public:
    explicit SessionMessages(CompileSession &session) : m_session(session) {}
    void Error(const std::string &message) override;
    void Warning(const std::string &message) override;
    void FatalError(const std::string &message) override;

private:
    CompileSession &m_session;
};

// Errors of the device description go to the session; the hidden cell is a system symbol.
class SessionDeviceHost : public DeviceFileHost {
public:
    explicit SessionDeviceHost(CompileSession &session) : m_session(session) {}
    void Error(const std::string &message) override;
    void FatalError(const std::string &message) override;
    void HideSystemSymbol(const std::string &name) override;

private:
    CompileSession &m_session;
};

} // namespace lumex
