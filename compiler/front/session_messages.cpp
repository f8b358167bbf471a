// Session adapters for the core's message interfaces.
#include "compiler/front/session_messages.h"

#include "compiler/core/system_library.h"
#include "compiler/front/compile_session.h"

namespace lumex {

// Both adapters keep only a reference to the compile session and forward each report to it, so the
// session must outlive them.
void SessionMessages::Error(const std::string &message) { m_session.Error(message); }
void SessionMessages::Warning(const std::string &message) { m_session.Warning(message); }
void SessionMessages::FatalError(const std::string &message) { m_session.FatalError(message); }

void SessionDeviceHost::Error(const std::string &message) { m_session.Error(message); }
void SessionDeviceHost::FatalError(const std::string &message) { m_session.FatalError(message); }
void SessionDeviceHost::HideSystemSymbol(const std::string &name)
{
    // The host interface passes just a name; the symbol table to change comes from the session's
    // core.
    SetVisible(m_session.Core.Symbols, name, false);
}

} // namespace lumex
