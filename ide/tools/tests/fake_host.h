// A main window without windows for the tools' tests: editor "windows" are text file editors
// kept in a list, the last one opened or activated is the active one; every call the tools make
// is counted or recorded, the boxes answered from a script. Also a scripted handler of the
// global message boxes, for the dialogs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/model/text_file_editor.h"
#include "ide/shared/scripted_messages.h"
#include "ide/tools/tools_host.h"
#include "platform/file_names.h"
#include "platform/message_box.h"

namespace kovar::test {

class FakeHost : public ToolsHost, public ScriptedMessages {
public:
    std::vector<std::unique_ptr<editor::TTextFileEditor>> editors;
    int active = -1;
    bool panelVisible = false;
    int saveCalls = 0;
    std::vector<bool> fileDateChecks; // the silent flag of each CheckFileDates
    std::vector<bool> toolBar;        // each SetToolBarEnabled
    std::vector<bool> busyCursor;     // each SetBusyCursor
    int listChanges = 0, editorFocus = 0, windowFocus = 0;

    bool HaveEditor() const override { return active >= 0; }
    editor::TTextFileEditor *ActiveFileEditor() override
    {
        return active >= 0 ? editors[active].get() : nullptr;
    }
    std::vector<editor::TTextFileEditor *> AllFileEditors() override
    {
        std::vector<editor::TTextFileEditor *> all;
        for (auto &e : editors)
            all.push_back(e.get());
        return all;
    }
    bool OpenEditorFile(const std::string &name, bool evenIfMissing) override
    {
        const std::string full = kit::expandFileName(name);
        for (std::size_t i = 0; i < editors.size(); ++i)
            if (editors[i]->FileName() == full) {
                active = static_cast<int>(i);
                return true;
            }
        if (!evenIfMissing && !kit::fileExists(full))
            return false;
        auto e = std::make_unique<editor::TTextFileEditor>();
        e->SetVisibleSize(20, 80);
        e->SetFileName(full);
        if (kit::fileExists(full))
            e->LoadFromFile(full);
        editors.push_back(std::move(e));
        active = static_cast<int>(editors.size()) - 1;
        return true;
    }
    void SetErrorPanelVisible(bool visible) override { panelVisible = visible; }
    void SaveEditorFiles() override { ++saveCalls; }
    void CheckFileDates(bool silent) override { fileDateChecks.push_back(silent); }
    void SetToolBarEnabled(bool enabled) override { toolBar.push_back(enabled); }
    void SetBusyCursor(bool busy) override { busyCursor.push_back(busy); }
    void ErrorListChanged() override { ++listChanges; }
    void FocusActiveEditor() override { ++editorFocus; }
    void FocusMainWindow() override { ++windowFocus; }
};

// The global message boxes and beeps answered and recorded as ScriptedMessages does; restores
// the previous handlers when it dies.
class ScriptedBoxes : public ScriptedMessages {
public:
    ScriptedBoxes()
    {
        m_previous = kit::setMessageBoxHandler(
            [this](const kit::MessageBoxRequest &r) { return ShowMessage(r); });
        m_previousBeep = kit::setBeepHandler([this] { Beep(); });
    }
    ~ScriptedBoxes()
    {
        kit::setMessageBoxHandler(m_previous);
        kit::setBeepHandler(m_previousBeep);
    }
    ScriptedBoxes(const ScriptedBoxes &) = delete;
    ScriptedBoxes &operator=(const ScriptedBoxes &) = delete;

private:
    kit::MessageBoxHandler m_previous;
    kit::BeepHandler m_previousBeep;
};

} // namespace kovar::test
