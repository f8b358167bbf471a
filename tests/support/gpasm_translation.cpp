// Translation of the kit's assembly syntax into gpasm's; see gpasm_translation.h.
#include "tests/support/gpasm_translation.h"

#include "platform/text_file.h"

#include <cctype>
#include <regex>
#include <sstream>
#include <vector>

namespace kit::test {

namespace {

// Each char goes through unsigned char because toupper is undefined for negative values, which
// bytes above 0x7F have where char is signed.
std::string upper(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "$" counts as a name start, so a lone "$" is also gathered as a name and renameDollarNames has
// to exempt it.
bool isNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

bool isNameByte(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// Splits a line into its code and its comment (from the first ";" outside quotes).
void splitComment(const std::string &line, std::string &code, std::string &comment)
{
    // An unclosed quote keeps this true to the end of the line, so a later ";" then stays in the
    // code.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\'')
            quoted = !quoted;
        if (line[i] == ';' && !quoted) {
            code = line.substr(0, i);
            comment = line.substr(i);
            return;
        }
    }
    code = line;
    comment.clear();
}

// Walks the code token by token: quoted text and numbers are copied as they stand, names have each
// "$" replaced. For example, "GOTO L$1" becomes "GOTO LS__1", while "GOTO $+1" is unchanged.
std::string renameDollarNames(const std::string &code)
{
    std::string out;
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (c == '\'') {
            const std::size_t end = code.find('\'', i + 1);
            const std::size_t stop = end == std::string::npos ? code.size() : end + 1;
            out += code.substr(i, stop - i);
            // A token that starts with a digit is taken whole; otherwise the "x1F" of 0x1F would
            // be read as a name.
            i = stop;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < code.size() && isNameByte(code[i]))
                out += code[i++];
        } else if (isNameStart(c)) {
            std::string name;
            while (i < code.size() && isNameByte(code[i]))
                name += code[i++];
            if (name != "$") {
                std::string renamed;
                for (char n : name)
                    renamed += n == '$' ? std::string("S__") : std::string(1, n);
                name = renamed;
            }
            out += name;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Rewrites matches from left to right, so "MOVLW X SHR 8" becomes "MOVLW ((X) >> (8))". An operand
// ends at white space or a comma, which keeps the mnemonic and other arguments out of the
// brackets.
std::string translateShifts(const std::string &code)
{
    static const std::regex shift(R"(([^\s,]+)\s+(SHR|SHL)\s+([^\s,;]+))", std::regex::icase);
    std::string result;
    std::smatch match;
    std::string rest = code;
    while (std::regex_search(rest, match, shift)) {
        const bool right = upper(match[2].str()) == "SHR";
        result += match.prefix().str() + "((" + match[1].str() + ") " + (right ? ">>" : "<<") +
                  " (" + match[3].str() + "))";
        // The match points into rest, so its pieces must be used before rest is replaced here.
        rest = match.suffix().str();
    }
    return result + rest;
}

std::string firstDeviceWord(const std::string &operands)
{
    static const std::regex device(R"(16C[0-9]+)", std::regex::icase);
    std::smatch match;
    if (std::regex_search(operands, match, device))
        return upper(match.str());
    return "16C84";
}

} // namespace

std::string dravikToGpasm(const std::string &source)
{
    std::ostringstream out;
    // Lines are collected first because the default LIST line must come ahead of them, and whether
    // it is needed is known only after the last line.
    bool deviceSeen = false;
    std::vector<std::string> body;
    for (const std::string &line : kit::splitTextLines(source)) {
        std::string code, comment;
        splitComment(line, code, comment);
        std::istringstream words(code);
        std::string first;
        words >> first;
        const std::string keyword = upper(first);
        // The LIST line replaces the whole DEVICE line, its other words and comment included. Each
        // source line yields one body line, so line numbers shift by one only when the default
        // LIST is added.
        if (keyword == "DEVICE") {
            std::string rest;
            std::getline(words, rest);
            body.push_back("        LIST P=" + firstDeviceWord(rest));
            deviceSeen = true;
            continue;
        }
        if (keyword == "$$_PROCCLK") {
            body.push_back("; " + line);
            continue;
        }
        // Only the code part is renamed; a "$" in the comment survives.
        code = renameDollarNames(code);
        // An indented label goes to column 1.
        if (!code.empty() && code[0] == ' ' && !first.empty() && first.back() == ':')
            code = code.substr(code.find_first_not_of(' '));
        // XPAGE, after an optional label.
        static const std::regex xpage(R"(^(\S*:)?(\s+)XPAGE\s+(.*?)\s*$)", std::regex::icase);
        // The comparison gives 1 or 0: a target of 0x900 yields 0x118A + 0x400 = 0x158A, and 0x7FF
        // yields 0x118A. A missing label leaves the first group empty.
        std::smatch match;
        if (std::regex_match(code, match, xpage)) {
            code = match[1].str() + match[2].str() + "DATA 0x118A + (((" +
                   translateShifts(match[3].str()) + ") >= 0x800) * 0x400)";
        } else {
            code = translateShifts(code);
        }
        body.push_back(code + comment);
    }
    if (!deviceSeen)
        out << "        LIST P=16C84\n";
    for (const std::string &line : body)
        out << line << "\n";
    return out.str();
}

} // namespace kit::test
