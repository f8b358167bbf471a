// The error writers the symbol table, the system library, the memory map and the code
// generator report through. The compile session provides them (SessionMessages in
// core_state.h); tests give a recording implementation. The texts come from the message
// table (message_table.h): callers name a row and its arguments.
#pragma once

#include "compiler/output/message_table.h"

#include <string>

namespace lumex {

class CoreMessages {
public:
    virtual ~CoreMessages() = default;
    // A counted error; the run goes on (the 10th ends it by throwing).
    virtual void Error(const std::string &message) = 0;
    // A warning line; never counted.
    virtual void Warning(const std::string &message) = 0;
    // Ends the run (throws); never returns normally in a real run.
    virtual void FatalError(const std::string &message) = 0;

    // A row of the message table with its arguments.
    template <typename... Args>
    void Error(Msg code, const Args &...args)
    {
        Error(Message(code, args...));
    }
    template <typename... Args>
    void Warning(Msg code, const Args &...args)
    {
        Warning(Message(code, args...));
    }
    template <typename... Args>
    void FatalError(Msg code, const Args &...args)
    {
        FatalError(Message(code, args...));
    }
};

} // namespace lumex
