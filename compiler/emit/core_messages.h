// The error writers the symbol table, the system library, the memory map and the code
// generator report through. The compile session provides them (SessionMessages in
// core_state.h); tests give a recording implementation. The message texts are the callers'.
#pragma once

#include <string>

namespace lumex {

class CoreMessages {
public:
    virtual ~CoreMessages() = default;
    // A counted error; the run goes on (the 10th ends it by throwing).
    virtual void Error(const std::string& message) = 0;
    // A warning line; never counted.
    virtual void Warning(const std::string& message) = 0;
    // Ends the run (throws); never returns normally in a real run.
    virtual void FatalError(const std::string& message) = 0;
    // message + " expected", counted as an error.
    virtual void Expected(const std::string& what) = 0;
};

} // namespace lumex
