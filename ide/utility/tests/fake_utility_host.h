// A main window for the utility windows' tests: records what they ask of it.
#pragma once

#include <string>
#include <vector>

#include "ide/utility/utility_host.h"

namespace kovar::testing {

// Lets a test play the main window without building one: the answers are plain fields to set
// beforehand, the calls are counted or collected for checking afterwards.
class FakeUtilityHost : public UtilityHost {
public:
    bool HaveEditor() const override { return haveEditor; }
    void InsertIntoEditor(const std::string &text) override
    {
        // Text sent while there is no editor is dropped and leaves no record.
        if (haveEditor)
            inserted.push_back(text);
    }
    void ApplyEditorOptions() override { ++editorOptionsApplied; }
    void ShowHintsChanged() override { ++hintsChanged; }
    void ContextHelpPopup(int helpContext) override { helpContexts.push_back(helpContext); }
    editor::TTextFileEditor *ActiveFileEditor() override { return activeEditor; }

    bool haveEditor = false;
    std::vector<std::string> inserted;
    int editorOptionsApplied = 0;
    int hintsChanged = 0;
    std::vector<int> helpContexts;
    // Not owned, and independent of haveEditor; a test that needs both sets both.
    editor::TTextFileEditor *activeEditor = nullptr;
};

} // namespace kovar::testing
