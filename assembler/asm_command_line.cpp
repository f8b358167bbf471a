// The assembler's command line; see asm_command_line.h.
#include "assembler/asm_command_line.h"
#include "platform/ascii_text.h"

#include "assembler/asm_line.h"
#include "platform/file_names.h"

namespace dravik {

AsmCommandLine parseAsmCommandLine(const std::vector<std::string>& args)
{
    AsmCommandLine result;
    if (args.empty())
        return result;
    std::string source = args.front();
    if (kit::extractFileExt(source).empty())
        source += ".asm";
    result.options.sourceName = source;
    result.batchRun = !kit::findFileCaseInsensitive(source).empty();
    for (const std::string& arg : args) {
        const std::string option = kit::upperAscii(arg);
        if (option == "-H") {
            result.options.outputExt = ".HEX";
            result.options.hexMode = true;
        } else if (option == "-O") {
            result.options.outputExt = ".OBJ";
            result.options.hexMode = false;
        } else if (option == "-L") {
            result.options.listingOn = true;
        } else if (option == "-R") {
            result.showRunMsg = false;
        }
    }
    return result;
}

} // namespace dravik
