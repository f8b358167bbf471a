// The assembler's progress window. The tool windows shared with the compiler provide the
// stay-on-top window; until they are linked here, a small window of our own shows the same
// labels: the action "assembling", the file name, the pass and the line.
#include "assembler/shell/asm_progress.h"

#include "assembler/asm_version.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

class AsmProgressWindow : public QWidget {
public:
    AsmProgressWindow()
    {
        setWindowTitle(QString::fromLatin1(dravik::asmProgressCaption.data()));
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        auto* layout = new QGridLayout(this);
        auto* tool = new QLabel(QString::fromLatin1(dravik::asmProgressAction.data()), this);
        tool->setStyleSheet(QStringLiteral("font-weight: bold;"));
        layout->addWidget(tool, 0, 0, 1, 2, Qt::AlignCenter);
        m_fileName = new QLabel(this);
        m_fileName->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        layout->addWidget(m_fileName, 1, 0, 1, 2, Qt::AlignCenter);
        layout->addWidget(new QLabel(QStringLiteral("Pass:"), this), 2, 0);
        m_pass = new QLabel(QStringLiteral("1"), this);
        layout->addWidget(m_pass, 2, 1);
        layout->addWidget(new QLabel(QStringLiteral("Line:"), this), 3, 0);
        m_line = new QLabel(QStringLiteral("1"), this);
        layout->addWidget(m_line, 3, 1);
        layout->addWidget(new QLabel(QStringLiteral("Rev"), this), 4, 0);
        layout->addWidget(new QLabel(QString::fromLatin1(dravik::asmProductVersion.data()), this), 4, 1);
    }

    void setLabel(char code, const std::string& text)
    {
        const QString value = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
        switch (code) {
        case 'F':
            m_fileName->setText(value);
            break;
        case 'P':
            m_pass->setText(value);
            break;
        case 'L':
            m_line->setText(value);
            break;
        default:
            kit::beep();
            return;
        }
        repaint();
    }

private:
    QLabel* m_fileName = nullptr;
    QLabel* m_pass = nullptr;
    QLabel* m_line = nullptr;
};

AsmProgress::AsmProgress(int& argc, char** argv, bool showWindow)
{
    if (!showWindow)
        return;
    m_app = std::make_unique<QApplication>(argc, argv);
    kit::installQtPlatform();
    m_window = std::make_unique<AsmProgressWindow>();
    m_window->show();
    // The run starts once the window is on the screen.
    QApplication::processEvents();
}

AsmProgress::~AsmProgress() = default;

void AsmProgress::show(char code, const std::string& text)
{
    if (m_window)
        m_window->setLabel(code, text);
}
