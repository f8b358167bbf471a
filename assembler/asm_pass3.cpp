// Pass 3: the source read again beside the item table; each code word goes to the HEX
// records, the listing line of its source line and the code image.
#include "assembler/asm_passes.h"

#include "assembler/hex_writer.h"
#include "platform/number_text.h"

namespace dravik {

std::string listingPrefix(std::int32_t lineNumber, std::int32_t address)
{
    std::string prefix = std::to_string(lineNumber);
    if (prefix.size() < 4)
        prefix.insert(0, 4 - prefix.size(), '0');
    if (prefix.size() < 6)
        prefix.append(6 - prefix.size(), ' ');
    return prefix + kit::hexToText(static_cast<std::uint32_t>(address), 4) + "  ";
}

// A line is listed when it has at least 3 bytes, is no ";" comment and its second byte is
// neither ":" nor "|".
static bool isListed(const std::string &text)
{
    return text.size() >= 3 && text[0] != ';' && text[1] != ':' && text[1] != '|';
}

void AsmPass3(AssemblyRun &run, const std::vector<std::string> &sourceLines,
              const LineWriter &codeFile, const LineWriter &listing)
{
    run.codeImage.assign(codeImageSize, 0);
    run.lineNumber = 1;
    int itemIndex = 1;
    HexWriter hex(codeFile);
    for (const std::string &source : sourceLines) {
        run.showProgress('L', std::to_string(run.lineNumber));
        run.line = AsmLine(source);
        std::string prefix = listingPrefix(run.lineNumber, run.items.at(itemIndex).address);
        while (itemIndex < run.items.itemCount() &&
               run.items.at(itemIndex).line == run.lineNumber) {
            const AsmItem &item = run.items.at(itemIndex);
            if (item.isCode()) {
                if (item.address < 0 || item.address >= codeImageSize || item.value < 0 ||
                    item.value > 0xFFFF)
                    run.failAt(run.lineNumber, 1, AsmMessage::AddressOutOfRange);
                const std::uint16_t code = static_cast<std::uint16_t>(item.value);
                prefix += kit::hexToText(code, 4);
                hex.putWord(item.address, code);
                run.codeImage[static_cast<std::size_t>(item.address)] = code;
            }
            ++itemIndex;
        }
        ++run.lineNumber;
        const std::string &text = run.line.text();
        if (isListed(text) && run.options.listingOn) {
            if (prefix.size() < 18)
                prefix.append(18 - prefix.size(), ' ');
            listing(prefix + text);
        }
    }
    hex.finish(run.device, run.options.hexMode);
    run.hexNextAddress = hex.nextAddress();
}

} // namespace dravik
