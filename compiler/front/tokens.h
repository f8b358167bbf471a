// The token numbers of the reserved words: what the scanner's lookups return and the parser
// switches on. The numbers are fixed (they are the language's own; never renumber). Every
// word that ends a statement sequence (END, ENDIF, ENDFOR, ENDCASE, ENDWHILE, ENDLOOP, UNTIL)
// shares Tok::End; the parser tells them apart by word. Type names have no token: their
// table gives the type code (see reserved_words.h).
#pragma once

namespace lumex {

enum class Tok : int {
    None = 0, // no reserved word

    // Built-in functions; 44-50 and PointerCast (65) are the type casts.
    BooleanCast = 44,
    ByteCast = 45,
    CharCast = 46,
    WordCast = 47,
    IntegerCast = 48,
    Bit = 49,
    String = 50,
    Lo = 51,
    Hi = 52,
    Abs = 53,
    ProcedureValue = 54, // PROCEDURE as a function word
    Odd = 55,
    Length = 56,
    Sizeof = 57,
    FloatToStr = 58,
    LongToStr = 59,
    IntToStr = 60,
    ByteToStr = 61,
    ByteToHex = 62,
    IntToHex = 63,
    Swap = 64,
    PointerCast = 65,

    // Built-in procedures.
    Write = 66,
    Incl = 67,
    Excl = 68,
    Toggle = 69,
    SetBit = 70,
    Inc = 71,
    Dec = 72,
    Sleep = 73,
    EnableInts = 74,
    DisableInts = 75,
    Watchdog = 76,
    Read = 77,
    FillBlock = 78,
    CopyBlock = 79,

    // Operators ("*" has no word; it is given 91).
    Not = 80,
    Div = 81,
    Mod = 82,
    And = 83,
    Or = 84,
    Xor = 85,
    Shl = 86,
    Shr = 87,
    Rol = 88,
    Ror = 89,
    In = 90,
    Mul = 91,

    // Statement keywords and declaration parts.
    Define = 92,
    Type = 93,
    Const = 94,
    Var = 95,
    Device = 96,
    If = 97,
    Case = 98,
    Then = 99,
    Else = 100,
    While = 101,
    Break = 102,
    Repeat = 103,
    Begin = 104,
    End = 105,
    Program = 106,
    Elsif = 107,
    Procedure = 108,
    Function = 109,
    Loop = 110,
    ExitLoop = 112,
    Asm = 113,
    EndAsm = 114,
    For = 115,
    To = 116,
    DownTo = 117,
    Return = 118,
    Import = 119,
    Implementation = 121,
    Goto = 122,
    Label = 123,

    // Not words: an enumeration or pointer type name used as a cast.
    EnumCast = 1001,
    PointerTypeCast = 1002,
};

} // namespace lumex
