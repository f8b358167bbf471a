// The type codes of the compiler: what the symbol table records for a name, what every parser
// returns for what it read and what the emitters are told to load, store or compare. The
// numbers are the compiler's own and reach the files of a run (the .coa debug data and the
// type names of messages): never renumber. Codes 1-2 and 24-32 are no types.
#pragma once

#include <cstdint>

namespace lumex {

enum class TypeCode : uint8_t {
    None = 0, // no type (nothing read, or not a typed name)
    Any = 3,  // a library routine's parameter that takes any operand; the type
              // the operand reader gives a routine's value parameter
    Boolean = 4,
    Byte = 5,
    Char = 6,
    ByteConst = 7,
    EnumVar = 8,
    Enum = 9,
    Word = 10,
    Integer = 11,
    WordConst = 12,
    Procedure = 13,
    Bit8 = 14,
    Bit16 = 15,
    String = 16,
    Array = 17,
    EepromBoolean = 18,
    EepromByte = 19,
    EepromChar = 20,
    EepromWord = 21,
    EepromInteger = 22,
    EepromBlock = 23,
    Pointer = 33, // POINTER (to byte); the type the operand reader gives a VAR
                  // parameter
    Nil = 34,
    PointerToByte = 35,
    PointerToBoolean = 36,
    PointerToChar = 37,
    PointerToWord = 38,
    PointerToInteger = 39,
    ProcAddress = 40, // "@" and a procedure name (a word)
    PointerToArray = 41,
    PointerToString = 42,
    PointerToEnum = 43,
};

// The number of a type code where it leaves the compiler: the .coa debug data and the type
// names of messages (compiler/output takes plain numbers).
constexpr int typeNumber(TypeCode type) { return static_cast<int>(type); }

} // namespace lumex
