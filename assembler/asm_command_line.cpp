// The assembler's command line; see asm_command_line.h.
#include "assembler/asm_command_line.h"
#include "platform/ascii_text.h"

#include "assembler/asm_line.h"
#include "platform/file_names.h"

namespace dravik {

AsmCommandLine parseAsmCommandLine(const std::vector<std::string> &args)
{
    AsmCommandLine result;
    if (args.empty())
        return result;
    std::string source = args.front();
    // The extension is added before the disk search, so "MAIN" is looked up and recorded as
    // "MAIN.asm".
    if (kit::extractFileExt(source).empty())
        source += ".asm";
    result.options.sourceName = source;
    const std::string found = kit::findFileCaseInsensitive(source);
    result.batchRun = !found.empty();
    // Error lines name the file as it is on disk; the directory stays as it was given.
    const std::string given = kit::extractFileName(source);
    // The given directory is what remains after cutting the file name's length off the end:
    // "src/main.asm", found as "MAIN.ASM", yields "src/" plus "MAIN.ASM".
    result.options.errorName = source.substr(0, source.size() - given.size()) +
                               (found.empty() ? given : kit::extractFileName(found));
    // The loop starts again at the first argument, so a source word that equals an option also
    // acts as that option. Later words overwrite earlier settings, which is how the last of -H and
    // -O wins.
    for (const std::string &arg : args) {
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
