// What the main window asks of the utility windows and dialogs its menus and buttons open
// (macros, calculator, character table, about box, printing, project information, project and
// system options) and of the keyboard macros. The program's windows implement it
// (qt/kovar_forms.cpp); RecordingUtilityPort stands in (and records) where none are wired.
#pragma once

#include <string>
#include <vector>

namespace kovar {

class UtilityPort {
public:
    virtual ~UtilityPort() = default;
    virtual void MacroItemClick() = 0;
    virtual void CalcBtnClick() = 0;
    virtual void CharTabBtnClick() = 0;
    virtual void About1Click() = 0;
    virtual void PrintItemClick() = 0; // the active editor's text
    virtual void InfoBtnClick() = 0;
    virtual void ProjOptsClick() = 0;
    virtual void Systemoptions1Click() = 0;
    virtual void LoadMacros(const std::string &language) = 0; // the language's macro file
    virtual std::string MacroText(int row) const = 0;         // keyboard macro row 1..19
};

class RecordingUtilityPort : public UtilityPort {
public:
    void MacroItemClick() override { Opened.push_back("MacroItem"); }
    void CalcBtnClick() override { Opened.push_back("Calc"); }
    void CharTabBtnClick() override { Opened.push_back("CharTab"); }
    void About1Click() override { Opened.push_back("About"); }
    void PrintItemClick() override { Opened.push_back("Print"); }
    void InfoBtnClick() override { Opened.push_back("Info"); }
    void ProjOptsClick() override { Opened.push_back("ProjOpts"); }
    void Systemoptions1Click() override { Opened.push_back("SystemOptions"); }
    void LoadMacros(const std::string &language) override { MacroLanguages.push_back(language); }
    std::string MacroText(int) const override { return {}; }

    std::vector<std::string> Opened; // the windows and commands asked for, in order
    std::vector<std::string> MacroLanguages;
};

} // namespace kovar
