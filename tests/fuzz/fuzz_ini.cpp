// Fuzz target: an INI file read and rewritten through TIniEditor, the way the programs use
// it. The input is the file. Every section and key the file lists is read with each typed
// reader; then a few values are rewritten, a key is added and one erased, a section erased,
// and after every write the file must read back as an IniDocument given the same edits
// (nothing else in the file lost) and the value written must read back.
#include "components/ini/ini_editor.h"
#include "platform/ini_document.h"
#include "platform/text_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kit::IniDocument;
using kit::TIniEditor;

// Together with maxKeys this bounds the reading pass for one input: at most 40 * 40 = 1600 keys,
// each read five ways.
constexpr std::size_t maxSections = 40;
constexpr std::size_t maxKeys = 40;

// ReadStr gives at most maxText characters while the model keeps a value whole, so an expected
// value is cut before the two are compared.
std::string cut(std::string text)
{
    if (text.size() > TIniEditor::maxText)
        text.resize(TIniEditor::maxText);
    return text;
}

// Keeps an in-memory model and the file behind the editor in step: both start from the same bytes,
// each edit goes to both, and the file is then compared with the model.
class IniCase {
public:
    explicit IniCase(std::string_view bytes)
        : m_path(kit::fuzz::writeWorkFile("fuzz.ini", bytes)), m_model(kit::splitTextLines(bytes))
    {
        m_editor.SetFileName(m_path);
        m_editor.SetFileLocation(kit::TFileLocation::PathInFileName);
    }

    void readEverything()
    {
        std::vector<std::string> sections;
        m_editor.ReadAllSections(sections);
        // The editor may list fewer sections than the model, but not more.
        FUZZ_CHECK(sections.size() <= m_model.sectionNames().size(), "sections");
        for (std::size_t s = 0; s < sections.size() && s < maxSections; ++s) {
            const std::string &section = sections[s];
            if (section.empty())
                continue; // "[]": an empty section name asks for the list of sections
            std::vector<std::string> keys;
            std::vector<std::string> values;
            m_editor.ReadSection(section, keys);
            m_editor.ReadValues(section, values);
            FUZZ_CHECK(keys.size() == values.size(), section);
            for (std::size_t k = 0; k < keys.size() && k < maxKeys; ++k) {
                const std::string &key = keys[k];
                // The default is a line feed, which a value taken from one line cannot hold, so a
                // listed key that is not found cannot pass for an empty value.
                const std::string read = m_editor.ReadStr(section, key, "\n");
                FUZZ_CHECK(read == values[k], section + "/" + key);
                const auto expected = m_model.value(section, key);
                FUZZ_CHECK(expected && cut(*expected) == read, section + "/" + key);
                // The text may be no number, truth value or character, so the results are not
                // checked; the calls only have to return.
                m_editor.ReadInt(section, key, -7);
                m_editor.ReadReal(section, key, 0.25);
                m_editor.ReadBool(section, key, true);
                m_editor.ReadChar(section, key, '?');
            }
        }
    }

    void rewrite()
    {
        std::vector<std::string> sections;
        m_editor.ReadAllSections(sections);
        // Runs on across sections, so each rewritten key gets its own value (v0 to v15 at most)
        // and a write that lands on the wrong key shows.
        int n = 0;
        for (std::size_t s = 0; s < sections.size() && s < 4; ++s) {
            const std::string &section = sections[s];
            if (section.empty())
                continue;
            std::vector<std::string> keys;
            m_editor.ReadSection(section, keys);
            for (std::size_t k = 0; k < keys.size() && k < 4; ++k)
                writeAndCheck(section, keys[k], "v" + std::to_string(n++));
            writeAndCheck(section, "FuzzAddedKey", "added value");
            // Starts at the lowest 32-bit value: with n = 0 it is -2147483648, after three
            // rewritten keys -2147483645.
            intRoundTrip(section, "FuzzInt", -2147483647 - 1 + n);
            if (!keys.empty())
                eraseAndCheck(section, keys.front());
        }
        // Runs even when the file has no sections; the second half of the value must survive
        // although it looks like a comment.
        writeAndCheck("Fuzz New Section", "Key", "x=y ; not a comment");
        if (!sections.empty()) {
            // The list dates from before the edits, so this is the last section listed in the
            // input, possibly one the loop above did not reach.
            const std::string &last = sections.back();
            if (!last.empty()) {
                m_model.eraseSection(last);
                FUZZ_CHECK(m_editor.EraseSection(last), "erase section " + last);
            }
            expectFileIsModel();
        }
    }

private:
    // Predicts whether the editor must accept a write; writeAndCheck demands a refusal for
    // everything else.
    bool storable(const std::string &section, const std::string &key) const
    {
        return !section.empty() && !key.empty() && IniDocument::validSectionName(section) &&
               IniDocument::validKeyName(key);
    }

    void writeAndCheck(const std::string &section, const std::string &key, const std::string &value)
    {
        const bool done = m_editor.WriteStr(section, key, value);
        if (!storable(section, key)) {
            FUZZ_CHECK(!done, "a name that cannot be stored was written: " + section + "/" + key);
            expectFileIsModel();
            return;
        }
        FUZZ_CHECK(done, "write " + section + "/" + key);
        // Writing the value already present must leave the line as it stands, so the model is left
        // alone too; a missing key compares unequal and is added.
        if (m_model.value(section, key) != value)
            m_model.setValue(section, key, value);
        FUZZ_CHECK(m_editor.ReadStr(section, key, "\n") == cut(value), section + "/" + key);
        expectFileIsModel();
    }

    void intRoundTrip(const std::string &section, const std::string &key, std::int32_t value)
    {
        if (!storable(section, key))
            return;
        FUZZ_CHECK(m_editor.WriteInt(section, key, value), section);
        // The model takes over whatever text the editor chose for the number; ReadInt then checks
        // the value and the file comparison checks everything around it.
        m_model.setValue(section, key, m_editor.ReadStr(section, key, ""));
        FUZZ_CHECK(m_editor.ReadInt(section, key, 0) == value, section);
        expectFileIsModel();
    }

    void eraseAndCheck(const std::string &section, const std::string &key)
    {
        // The model decides whether the key existed. For a missing key the editor's result is not
        // checked, but the file must still be unchanged.
        const bool existed = m_model.eraseKey(section, key);
        const bool done = m_editor.EraseEntry(section, key);
        if (existed)
            FUZZ_CHECK(done, "erase " + section + "/" + key);
        expectFileIsModel();
    }

    // Reads the file from disk each time, so an edit must have reached it by the time the editor's
    // call returns.
    void expectFileIsModel()
    {
        std::vector<std::string> lines;
        kit::readTextLines(m_path, lines);
        FUZZ_CHECK(lines == m_model.lines(), "the file does not hold the edited text");
    }

    std::string m_path;
    IniDocument m_model;
    TIniEditor m_editor;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::startTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    IniCase ini(bytes);
    // Must come before rewrite, since it compares the editor with the model of the unedited input.
    ini.readEverything();
    ini.rewrite();
    return 0;
}
