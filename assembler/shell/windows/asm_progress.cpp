// The assembler's progress window: the tools' shared TRunMsg with the assembler's caption and
// action text; the run starts after its first paint.
#include "assembler/shell/windows/asm_progress.h"

#include "assembler/asm_version.h"
#include "components/tool_windows/qt/app_icon.h"
#include "components/tool_windows/qt/run_msg.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>

namespace dravik {

AsmProgress::AsmProgress(int& argc, char** argv, bool showWindow)
{
    if (!showWindow)
        return;
    m_app = std::make_unique<QApplication>(argc, argv);
    kit::installQtPlatform();
    QApplication::setApplicationDisplayName(QString::fromLatin1(asmApplicationTitle.data()));
    QApplication::setWindowIcon(kit::ToolIcon());
    m_window = std::make_unique<kit::TRunMsg>(QString::fromLatin1(asmProductVersion.data()));
    m_window->setWindowTitle(QString::fromLatin1(asmProgressCaption.data()));
    m_window->ToolName->setText(QString::fromLatin1(asmProgressAction.data()));
    m_window->ShowAndWaitForPaint();
}

AsmProgress::~AsmProgress()
{
    m_window.reset();
}

void AsmProgress::show(char code, const std::string& text)
{
    if (m_window)
        m_window->UpdateRunMsg(code, QString::fromStdString(text));
}

} // namespace dravik
