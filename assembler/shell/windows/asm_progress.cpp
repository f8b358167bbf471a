// The assembler's progress window: the tools' shared TRunMsg with the assembler's caption and
// action text; the run starts after its first paint.
#include "assembler/shell/windows/asm_progress.h"

#include "assembler/asm_version.h"
#include "components/tool_windows/qt/run_msg.h"

namespace dravik {

namespace {

QString text(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

AsmProgress::AsmProgress() : m_window(std::make_unique<kit::TRunMsg>(text(asmProductVersion)))
{
    m_window->setWindowTitle(text(asmProgressCaption));
    m_window->ToolName->setText(text(asmProgressAction));
    m_window->ShowAndWaitForPaint();
}

AsmProgress::~AsmProgress() = default;

void AsmProgress::show(char code, const std::string &text)
{
    m_window->UpdateRunMsg(code, QString::fromStdString(text));
}

} // namespace dravik
