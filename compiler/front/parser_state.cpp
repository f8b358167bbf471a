// The emit context the parsers hand to every emitter, and the steps they share.
#include "compiler/front/parser_state.h"

#include "compiler/emit/stack_emitters.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/parse_expressions.h"

namespace lumex {

EmitContext &Emitter(CompileSession &s)
{
    ParserState &p = s.Parser;
    // The messages object is made first because the context is built from it. Both stay in
    // ParserState, so each later call returns the same context.
    if (!p.emitContext) {
        p.messages = std::make_unique<SessionMessages>(s);
        p.emitContext = std::make_unique<EmitContext>(s.Asm, s.Core, *p.messages,
                                                      s.RangeCheckSwitch, s.StackCheckSwitch);
    }
    return *p.emitContext;
}

char Ch(const CompileSession &s) { return s.reader.Ch; }

void Advance(CompileSession &s)
{
    s.reader.NextChar();
    s.scanner.SkipBlanks();
}

void Push8(CompileSession &s)
{
    // Code that pops without PopW must call StackMoved(s, -1) itself, as setBitProcedure does, or
    // the parameter is read at the wrong depth.
    EmitPush8(Emitter(s));
    StackMoved(s, 1);
}

void PopW(CompileSession &s)
{
    EmitPopW(Emitter(s));
    StackMoved(s, -1);
}

} // namespace lumex
