// The program's own windows headless, for the help tests: the main window fixture's kit
// directory and message boxes, with every window of the program built as the program builds
// them and the IDE help read from the source tree.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "ide/app/qt/kovar_forms.h"
#include "ide/app/tests/help_pages_support.h"
#include "ide/app/tests/main_form_fixture.h"

namespace kovar {

class HelpFormsFixture : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        Form.reset(); // the program's own main window takes its place
        Forms = std::make_unique<TKovarForms>();
        Main().State().IdeHelpFile = helpDir() + "index.html";
        Main().State().Starting = false;
        Main().Prompts.execDialog = [](QDialog &) { return int(QDialog::Rejected); };
        Main().show();
    }

    void TearDown() override
    {
        Forms.reset();
        MainFormFixture::TearDown();
    }

    TMainForm &Main() { return Forms->MainForm(); }

    // A window of the program by its class ("kovar::TCalc"); null when there is none.
    QDialog *dialogOf(const char *className)
    {
        for (QDialog *dialog : Main().findChildren<QDialog *>())
            if (std::string(dialog->metaObject()->className()) == className)
                return dialog;
        return nullptr;
    }

    std::unique_ptr<TKovarForms> Forms;
};

} // namespace kovar
