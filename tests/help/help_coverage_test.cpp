// The help covers what the compiler and the assembler know, taken from their own tables:
// every reserved word, built-in routine and name of the system library, every directive and
// device, every instruction, and every message of Lumex32 and Dravik32 has its page (the page
// F1 opens on the word) or its entry, and every page is reached from the contents page.
#include "assembler/asm_directives.h"
#include "assembler/asm_messages.h"
#include "assembler/device_config.h"
#include "assembler/mnemonic_table.h"
#include "compiler/core/symbol_table.h"
#include "compiler/core/system_library.h"
#include "compiler/front/directives.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"
#include "tests/help/help_pages.h"
#include "tests/support/kit_locations.h"

#include <gtest/gtest.h>

namespace {

using help::lowerAscii;

const std::map<std::string, help::Page> &pages()
{
    static const auto loaded = help::loadPages(help::helpDirectory(kit::test::sourceDir()));
    return loaded;
}

const std::set<std::string> &reachable()
{
    static const auto found = help::reachableFromIndex(pages());
    return found;
}

// The page F1 opens on a word: its lower-case form with ".html", a leading "$" as "_". A
// further "$" cannot stand in a file name of the kit's data (the build tools take it for a
// variable), so "$$_PROCCLK" has its page as "__procclk.html".
std::string pageOfWord(std::string word)
{
    if (!word.empty() && word.front() == '$')
        word.front() = '_';
    std::erase(word, '$');
    return lowerAscii(word) + ".html";
}

// The words of a list that have no page the contents page leads to.
std::string missingPages(const std::vector<std::string> &words)
{
    std::string missing;
    for (const std::string &word : words) {
        const std::string page = pageOfWord(word);
        if (!pages().contains(page))
            missing += "  " + word + " (no " + page + ")\n";
        else if (!reachable().contains(page))
            missing += "  " + word + " (" + page + " is not linked from the contents)\n";
    }
    return missing;
}

// A set-up's help file lies in the kit's data, so F1 with that set-up finds its pages.
TEST(HelpCoverage, EverySetupNamesAShippedHelpFile)
{
    for (const auto &entry :
         std::filesystem::directory_iterator(kit::test::sourceDir() + "/data")) {
        if (entry.path().extension() != ".Ctrl")
            continue;
        std::istringstream lines(kit::test::readFileBytes(entry.path().string()));
        std::string line;
        std::string helpFile;
        while (std::getline(lines, line))
            if (line.starts_with("HelpFile="))
                helpFile = line.substr(9, line.find_last_not_of("\r") - 8);
        SCOPED_TRACE(entry.path().filename().string());
        ASSERT_FALSE(helpFile.empty());
        EXPECT_TRUE(std::filesystem::exists(kit::test::sourceDir() + "/data/" + helpFile))
            << helpFile;
    }
}

TEST(HelpCoverage, EveryPageIsReachedFromTheContents)
{
    ASSERT_TRUE(pages().contains("index.html"));
    std::string orphans;
    for (const auto &[name, page] : pages())
        if (!reachable().contains(name))
            orphans += "  " + name + "\n";
    EXPECT_TRUE(orphans.empty()) << "pages no link leads to:\n" << orphans;
}

TEST(HelpCoverage, EveryLinkLeadsToAPageAndAnchor)
{
    static const std::regex link(R"re(<a\s+href="([^"#:]*)#([^"]+)")re");
    std::string broken;
    for (const auto &[name, page] : pages()) {
        for (const std::string &target : page.links)
            if (!pages().contains(target))
                broken += "  " + name + " -> " + target + "\n";
        for (auto it = std::sregex_iterator(page.html.begin(), page.html.end(), link);
             it != std::sregex_iterator(); ++it) {
            const std::string file = (*it)[1].str().empty() ? name : (*it)[1].str();
            const auto target = pages().find(file);
            if (target != pages().end() && !target->second.anchors.contains((*it)[2].str()))
                broken += "  " + name + " -> " + file + "#" + (*it)[2].str() + "\n";
        }
    }
    EXPECT_TRUE(broken.empty()) << "links without their target:\n" << broken;
}

TEST(HelpCoverage, EveryReservedWordHasItsPage)
{
    std::vector<std::string> words;
    for (const lumex::ReservedTypeName &row : lumex::TypeWords())
        words.emplace_back(row.word);
    for (auto table : {lumex::FunctionWords(), lumex::ProcedureWords(), lumex::OperatorWords(),
                       lumex::StatementWords()})
        for (const lumex::ReservedWord &row : table)
            words.emplace_back(row.word);
    EXPECT_EQ(missingPages(words), "");
}

// The names the system library enters before a program is read: a name a program may write
// has its own page; the run-time cells (a leading "_" or "$") are listed on the page of
// reserved names.
TEST(HelpCoverage, EveryNameOfTheSystemLibraryIsDocumented)
{
    lumex::SymbolTable table;
    lumex::PresetSystemSymbols(table);
    std::vector<std::string> named;
    std::string unlisted;
    const std::string &reserved = pages().at("systemnames.html").html;
    for (int i = 1; i <= table.SymbolCount; ++i) {
        const std::string name = table.entry(i).Name;
        if (name.empty())
            continue;
        if (name.front() == '_' || name.front() == '$') {
            if (reserved.find(">" + name + "<") == std::string::npos)
                unlisted += "  " + name + "\n";
        } else {
            named.push_back(name);
        }
    }
    EXPECT_EQ(missingPages(named), "");
    EXPECT_TRUE(unlisted.empty()) << "cells missing from systemnames.html:\n" << unlisted;
}

TEST(HelpCoverage, EveryDirectiveHasItsPage)
{
    std::vector<std::string> compiler, assembler;
    for (const lumex::DirectiveForm &form : lumex::DirectiveTable)
        compiler.push_back(
            "$" + (form.word.empty() ? std::string(1, form.letter) : std::string(form.word)));
    EXPECT_EQ(missingPages(compiler), "") << "compiler directives";
    for (const dravik::AsmDirectiveEntry &entry : dravik::AsmDirectiveTable)
        assembler.emplace_back(entry.word);
    EXPECT_EQ(missingPages(assembler), "") << "assembler directives";
}

TEST(HelpCoverage, EveryDeviceHasItsPage)
{
    std::vector<std::string> devices;
    for (const auto &entry :
         std::filesystem::directory_iterator(kit::test::sourceDir() + "/data")) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with("P") && entry.path().extension() == ".dsc")
            devices.push_back(file.substr(1, file.size() - 5));
    }
    EXPECT_FALSE(devices.empty());
    std::string unnamed;
    const std::string deviceText = help::plainText(pages().at("device.html").html);
    for (const dravik::DeviceWordEntry &row : dravik::DeviceWordTable) {
        if (row.effect == dravik::DeviceWordEffect::Device)
            devices.emplace_back(row.word);
        else if (deviceText.find(row.word) == std::string::npos)
            unnamed += "  " + std::string(row.word) + "\n";
    }
    EXPECT_EQ(missingPages(devices), "");
    EXPECT_TRUE(unnamed.empty()) << "DEVICE words device.html does not explain:\n" << unnamed;
}

TEST(HelpCoverage, EveryInstructionHasItsPage)
{
    std::vector<std::string> mnemonics;
    for (const dravik::TMnemonicEntry &row : dravik::MnemonicTable)
        mnemonics.emplace_back(row.Name);
    EXPECT_EQ(missingPages(mnemonics), "");
}

// Each message of the two tables has exactly one entry, and no entry names a message that
// the programs no longer write.
void expectMessagesDocumented(const std::string &page, std::vector<std::string> messages)
{
    ASSERT_TRUE(pages().contains(page)) << page;
    std::vector<std::string> documented;
    for (const auto &[name, p] : pages()) {
        if (!name.starts_with(page.substr(0, page.find('.'))))
            continue;
        EXPECT_TRUE(reachable().contains(name)) << name;
        for (const std::string &m : help::documentedMessages(p))
            documented.push_back(m);
    }
    std::string missing, extra, twice;
    for (const std::string &m : messages)
        if (std::count(documented.begin(), documented.end(), m) == 0)
            missing += "  " + m + "\n";
    for (const std::string &d : documented) {
        if (std::find(messages.begin(), messages.end(), d) == messages.end())
            extra += "  " + d + "\n";
        else if (std::count(documented.begin(), documented.end(), d) > 1 &&
                 twice.find("  " + d + "\n") == std::string::npos)
            twice += "  " + d + "\n";
    }
    EXPECT_TRUE(missing.empty()) << "messages without an entry:\n" << missing;
    EXPECT_TRUE(extra.empty()) << "entries of messages the program does not write:\n" << extra;
    EXPECT_TRUE(twice.empty()) << "messages with more than one entry:\n" << twice;
}

TEST(HelpCoverage, EveryMessageOfLumex32HasItsEntry)
{
    std::vector<std::string> messages;
    for (const lumex::MessageRow &row : lumex::MessageTable)
        messages.emplace_back(row.text);
    expectMessagesDocumented("lumexmsg.html", messages);
}

TEST(HelpCoverage, EveryMessageOfDravik32HasItsEntry)
{
    using dravik::AsmMessage;
    std::vector<std::string> messages;
    for (const dravik::AsmMessageEntry &row : dravik::AsmMessageTable) {
        // An ERROR line's message is its text; the run's failures name a file or what went
        // wrong after theirs.
        const bool argument =
            row.code == AsmMessage::ErrorLine || row.code == AsmMessage::CannotWrite ||
            row.code == AsmMessage::CannotRead || row.code == AsmMessage::BadDebugData ||
            row.code == AsmMessage::InternalError;
        messages.push_back(dravik::asmMessageText(row.code, argument ? "%" : ""));
    }
    expectMessagesDocumented("dravikmsg.html", messages);
}

} // namespace
