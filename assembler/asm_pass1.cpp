// Pass 1 and pass 2: line classes, label and constant lines, directives and mnemonic lines,
// then the resolution of the kept operand texts.
#include "assembler/asm_passes.h"
#include "platform/ascii_text.h"

#include "assembler/asm_directives.h"
#include "assembler/asm_expression.h"
#include "assembler/mnemonic_table.h"

namespace dravik {

namespace {

// Decides how far a name reaches in an indented "NAME:" line; getToken has its own, wider rule for
// what a token may contain.
bool isNameByte(char c)
{
    return c == '$' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Evaluates at the scan position of the shared run.line, so successive calls read successive
// operands. Errors found on the way go to the run's current line.
AsmOperand evaluate(AssemblyRun &run, std::int32_t dollar)
{
    const SymbolContext context{run.items, dollar};
    return evalAsmExpression(run.line, context, [&run](AsmMessage code) { run.error(code); });
}

// The page border lies at 2048: target 2047 gives 118Ah, target 2048 gives 158Ah.
std::int32_t pageSwitchWord(std::int32_t target)
{
    return target < 2048 ? 0x118A : 0x158A; // BCF or BSF PCLATH,3
}

// deviceLine = "DEVICE" { word [","] }
void ParseDeviceLine(AssemblyRun &run)
{
    std::string word;
    run.line.skipBlanks();
    // The list ends where getToken collects nothing, at the line's end or at a ";" comment. One
    // comma is skipped after a word, so a second comma directly behind it ends the list too.
    while (run.line.getToken(word)) {
        applyDeviceWord(run.device, word);
        run.line.skipBlanks();
        if (run.line.current() == ',')
            run.line.advance();
        run.line.skipBlanks();
    }
}

// clockLine = "$$_PROCCLK" decimal; a value outside 10000..20000000 stands for 4 MHz.
void ParseClockLine(AssemblyRun &run)
{
    std::string token;
    run.line.skipBlanks();
    run.line.getToken(token);
    // A text that is no decimal number (or beyond 32 bits) counts as 0.
    long long value = 0;
    // Ten digits are enough for any 32-bit value and keep std::stoll within long long, so it
    // cannot throw here.
    bool digits = !token.empty() && token.size() <= 10;
    for (char c : token)
        digits = digits && c >= '0' && c <= '9';
    if (digits)
        value = std::stoll(token);
    if (value > 0x7FFFFFFF)
        value = 0;
    // A missing or unreadable number has become 0 by now and so takes the same default as 9999 or
    // 20000001.
    if (value < 10000 || value > 20000000)
        value = 4000000;
    run.clockFrequency = std::to_string(value);
}

// errorLine = "ERROR" text: an error line whose message is the text (between double quotes or
// apostrophes, else up to a ";" comment). The compiler ends the assembly text of a failed
// compile with one, so that such a text never becomes a code file.
void ParseErrorLine(AssemblyRun &run)
{
    run.line.skipBlanks();
    std::string text = run.line.text().substr(run.line.offset());
    const char quote = text.empty() ? '\0' : text.front();
    if (quote == '"' || quote == '\'') {
        const std::size_t close = text.find(quote, 1);
        // The closing quote's index less one is the length between the quotes: for "no fit" the
        // quote is at index 7 and 6 bytes are taken. Without a closing quote the rest of the line
        // is the text.
        text = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        text = text.substr(0, text.find(';'));
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
    }
    run.error(AsmMessage::ErrorLine, text.empty() ? "ERROR" : text);
}

// originLine = "ORG" operand; no forward references.
void ParseOrigin(AssemblyRun &run)
{
    AsmItem item;
    item.line = run.lineNumber;
    item.kind = kindOrigin;
    // "$" is still the old counter here, so ORG $+10H at address 5 moves to 15h.
    const AsmOperand target = evaluate(run, run.locationCounter);
    if (target.resolved) {
        run.locationCounter = target.value;
        run.raiseHighestAddress(run.locationCounter);
        std::string extra;
        // A ";" comment yields no token and therefore does not count as an extra parameter.
        if (run.line.getToken(extra))
            run.error(AsmMessage::TooMuchParameters);
    } else {
        run.error(AsmMessage::AddressOrExpression);
    }
    item.value = target.value;
    // The address is read after the counter has moved; with an unresolved operand the item is
    // still added, at the unchanged counter.
    item.address = run.locationCounter;
    run.items.add(std::move(item));
}

// pageLine = "XPAGE" operand; one word that clears or sets PCLATH bit 3 by the target's page.
void ParsePageSwitch(AssemblyRun &run)
{
    AsmItem item;
    item.line = run.lineNumber;
    item.kind = kindPageSwitch;
    item.address = run.locationCounter;
    const AsmOperand target = evaluate(run, run.locationCounter);
    // A forward reference is no error yet: its text is kept, and the word computed below from the
    // provisional value is replaced in pass 2.
    if (!target.resolved) {
        item.pending = target.text;
    } else {
        std::string extra;
        if (run.line.getToken(extra))
            run.error(AsmMessage::TooMuchParameters);
    }
    item.value = pageSwitchWord(target.value);
    run.items.add(std::move(item));
    // The word is counted even while its target is unknown, so the addresses of later labels do
    // not depend on pass 2.
    ++run.locationCounter;
    run.raiseHighestAddress(run.locationCounter);
}

// Works on the raw operand text, because W and F are destinations here and not symbols to be
// looked up. Blanks are dropped, so "w " becomes "W".
std::string destinationText(const std::string &text)
{
    std::string result;
    for (char c : text)
        if (c != ' ' && c != ';')
            result += c;
    return kit::upperAscii(result);
}

// mnemonicLine = mnemonic [ operand [ "," operand ] ]
void ParseMnemonic(AssemblyRun &run, const TMnemonicEntry &entry)
{
    run.line.skipBlanks();
    // Both operands are read in separate statements because they share one scan position and the
    // first must be consumed before the second. A missing one shows as empty text.
    const AsmOperand first = evaluate(run, run.locationCounter);
    const AsmOperand second = evaluate(run, run.locationCounter);
    // A blank kind means the mnemonic takes no operand in that place. Such a line adds no item and
    // leaves the location counter where it was.
    if ((entry.Kind1 == ' ' && !first.text.empty()) ||
        (entry.Kind2 == ' ' && !second.text.empty())) {
        run.error(AsmMessage::TooMuchParameters);
        return;
    }
    AsmItem item;
    item.line = run.lineNumber;
    item.kind = kindInstruction;
    item.address = run.locationCounter;
    item.mask = static_cast<std::int32_t>(entry.Mask);
    std::uint32_t code = entry.Opcode;
    if (entry.Kind1 != ' ') {
        if (first.text.empty())
            run.error(AsmMessage::Parameter);
        // The mask confines the operand to its own bits of the opcode, so excess high bits are cut
        // without an error: under a mask of 7Fh, 85h would leave 05h. Unresolved text waits for
        // pass 2 with those bits not yet filled in.
        if (first.resolved)
            code |= static_cast<std::uint32_t>(first.value) & entry.Mask;
        else
            item.pending = first.text;
        // The bit number goes to bits 7 to 9, so bit 3 adds 180h. It must be known now because the
        // item has one pending text and one mask, and both belong to the first operand.
        if (entry.Kind2 == 'B') {
            if (second.text.empty())
                run.error(AsmMessage::SecondParameter);
            else if (second.resolved)
                code |= (static_cast<std::uint32_t>(second.value) & 7u) << 7;
            else
                run.error(AsmMessage::BitNumOrExpression); // bit numbers cannot refer forward
        } else if (entry.Kind2 == 'd') {
            const std::string destination = destinationText(second.text);
            // A missing destination means F and sets bit 7; W leaves it clear.
            if (destination.empty() || destination == "F")
                code |= 0x80;
            else if (destination != "W")
                run.error(AsmMessage::TooMuchParameters);
        }
    }
    item.value = static_cast<std::int32_t>(code);
    run.items.add(std::move(item));
    ++run.locationCounter;
    run.raiseHighestAddress(run.locationCounter);
}

// instructionLine = [ directive | mnemonicLine ] [ ";" comment ]
void ParseInstructionLine(AssemblyRun &run)
{
    std::string token;
    if (!run.line.getToken(token))
        return;
    // EQU belongs after a name in column 1; in the place of a mnemonic it is no opcode.
    const AsmDirectiveEntry *directive = FindAsmDirective(token);
    if (directive && directive->directive != AsmDirective::Constant) {
        switch (directive->directive) {
        case AsmDirective::Clock: ParseClockLine(run); break;
        case AsmDirective::Device: ParseDeviceLine(run); break;
        // The flag stops the loop in AsmPass1 before it takes another line.
        case AsmDirective::End: run.endSeen = true; break;
        case AsmDirective::Origin: ParseOrigin(run); break;
        case AsmDirective::Error: ParseErrorLine(run); break;
        case AsmDirective::PageSwitch: ParsePageSwitch(run); break;
        case AsmDirective::Constant: break;
        }
    } else if (const TMnemonicEntry *entry = FindMnemonic(token)) {
        ParseMnemonic(run, *entry);
    } else {
        run.error(AsmMessage::UndefinedOpcode);
    }
}

// labelLine = name ":" [ instructionLine ]  |  name "EQU" operand  |  "DEVICE" words
void ReadLabelLine(AssemblyRun &run)
{
    std::string token;
    run.line.getToken(token);
    // A column 1 DEVICE line has to be caught before the name handling, which would otherwise
    // demand ":" or EQU after it.
    if (token == "DEVICE") {
        ParseDeviceLine(run);
        return;
    }
    const bool isLabel = !token.empty() && token.back() == ':';
    AsmItem item;
    item.line = run.lineNumber;
    item.name = isLabel ? token.substr(0, token.size() - 1) : token;
    item.address = run.locationCounter;
    item.kind = isLabel ? kindLabel : kindConstant;
    if (isLabel)
        run.debugFile->setCodSymbolValue(run, item.name, run.locationCounter);
    // The count is taken before this item is added, so it covers earlier uses alone. Two earlier
    // items of the same name give two error lines.
    for (int n = run.items.countNamed(item.name); n > 0; --n)
        run.error(AsmMessage::DuplicateLabel);
    if (!isLabel) {
        std::string word;
        if (!run.line.getToken(word) || word != "EQU") {
            // A name with neither ":" nor EQU leaves without entering the table, so it does not
            // become a symbol.
            run.error(AsmMessage::ColonOrEqu);
            return;
        }
        // Constants cannot refer forward; the value stays as far as it was evaluated.
        const AsmOperand value = evaluate(run, run.locationCounter);
        if (!value.resolved)
            run.error(AsmMessage::ParameterOrExpression);
        item.value = value.value;
    }
    // The label enters the table before the rest of its line is parsed, so "LOOP: GOTO LOOP"
    // already resolves in pass 1. The item is moved from and must not be read afterwards.
    run.items.add(std::move(item));
    if (isLabel)
        ParseInstructionLine(run);
}

void parseLine(AssemblyRun &run)
{
    switch (ClassifyAsmLine(run.line.text())) {
    case AsmLineClass::Instruction: ParseInstructionLine(run); break;
    case AsmLineClass::LabelOrConstant: ReadLabelLine(run); break;
    case AsmLineClass::Comment: break;
    case AsmLineClass::Bad: run.error(AsmMessage::LabelOrEqu); break;
    }
}

// Internal failures inside a line end the run with an error line at that line.
template <typename Parse>
void guarded(AssemblyRun &run, Parse parse)
{
    // NumberOutOfRange is not derived from std::exception, so the handlers in AssembleFile would
    // not catch it. It has to be turned into a run failure here, while lineNumber still names the
    // line concerned.
    try {
        parse();
    } catch (const NumberOutOfRange &) {
        run.fail(AsmMessage::NumberOutOfRange);
    } catch (const ItemTableFull &) {
        run.fail(AsmMessage::TooManyItems);
    }
}

} // namespace

AsmLineClass ClassifyAsmLine(const std::string &text)
{
    if (text.empty())
        return AsmLineClass::Comment;
    // This test must come before the plain blank test below, which would class "  LOOP: NOP" as an
    // instruction. A colon elsewhere, as in "  NOP ; note: x", does not match, since the name must
    // be followed directly by the colon.
    if (text[0] == ' ' && text.find(':') != std::string::npos) {
        std::size_t pos = 0;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        while (pos < text.size() && isNameByte(text[pos]))
            ++pos;
        if (pos < text.size() && text[pos] == ':')
            return AsmLineClass::LabelOrConstant; // an indented "NAME:"
    }
    const char first = text[0];
    if (first == ' ')
        return AsmLineClass::Instruction;
    if (first == '$' || first == '_' || isLetter(first))
        return AsmLineClass::LabelOrConstant;
    if (first == ';')
        return AsmLineClass::Comment;
    // A tab or a digit in column 1 ends up here, since blanks are spaces only.
    return AsmLineClass::Bad;
}

void AsmPass1(AssemblyRun &run, const std::vector<std::string> &sourceLines)
{
    for (std::size_t i = 0; i < sourceLines.size() && !run.endSeen; ++i) {
        run.line = AsmLine(sourceLines[i]);
        // Runs before the line is parsed, so the debug data receives the address at which the line
        // begins, not the one after its code. Empty lines are passed on as well.
        run.debugFile->patchCodLine(run, run.locationCounter);
        if (run.line.length() > 0)
            guarded(run, [&run] { parseLine(run); });
        // Counted for empty lines too, so that error lines and items keep the source's numbering.
        ++run.lineNumber;
    }
}

// Evaluates kept operand texts again, now that the labels from pass 1 are known. Addresses stay as
// they are; what changes is an item's value and its pending text.
void AsmPass2(AssemblyRun &run)
{
    for (int index = 1; index < run.items.itemCount(); ++index) {
        AsmItem &item = run.items.at(index);
        if (item.pending.empty())
            continue;
        run.line = AsmLine(item.pending);
        // The item's own line is restored so that an error names its source line; the scan
        // position then counts within the kept text.
        run.lineNumber = item.line;
        guarded(run, [&run, &item] {
            // "$" is the item's address, the same value it had when pass 1 first tried this text.
            const AsmOperand operand = evaluate(run, item.address);
            if (!operand.resolved) {
                run.error(AsmMessage::ParameterError);
                return;
            }
            // Adding the bits with OR is enough for an instruction, because pass 1 left the
            // unresolved operand out of the code. A page switch holds a whole provisional word and
            // has to be replaced.
            if (item.kind == kindInstruction)
                item.value |= operand.value & item.mask;
            else if (item.kind == kindPageSwitch)
                item.value = pageSwitchWord(operand.value);
            // An empty pending text marks the item as resolved; after an error the text stays.
            item.pending.clear();
        });
    }
}

} // namespace dravik
