// The kit's assembly syntax (as Dravik32 reads it) turned into gpasm's, for comparing the two
// assemblers' memory images. Only the differences of notation are translated:
//   DEVICE 16C84, ...        ->  LIST P=16C84          (the first device word; 16C84 when none)
//   $$_PROCCLK n             ->  a comment
//   XPAGE t                  ->  DATA 0x118A + (((t) >= 0x800) * 0x400)
//   a SHR n, a SHL n         ->  ((a) >> (n)), ((a) << (n))
//   names holding "$"        ->  "$" spelt "S__" ("$" alone stays the location counter)
//   an indented "NAME:"      ->  the label moved to column 1
// gpasm must run with -r dec and -i (runGpasm's defaults). Sources that rely on the kit's own
// quirks (tabs, lower-case shift operators, unsigned 32-bit shifts of negative values) are not
// meant for it.
#pragma once

#include <string>

namespace kit::test {

std::string dravikToGpasm(const std::string &source);

} // namespace kit::test
