// The emit context the parsers hand to every emitter.
#include "compiler/front/parser_state.h"

#include "compiler/front/compile_session.h"

namespace lumex {

EmitContext& Emitter(CompileSession& s)
{
    ParserState& p = s.Parser;
    if (!p.emitContext) {
        p.messages = std::make_unique<SessionMessages>(s);
        p.emitContext = std::make_unique<EmitContext>(s.Asm, s.Core, *p.messages,
                                                      s.RangeCheckSwitch, s.StackCheckSwitch);
    }
    return *p.emitContext;
}

} // namespace lumex
