// Shared pieces of the editor widget tests: a shown, focused editor control with a known
// fixed-pitch font, scripted message boxes and counted beeps, and pixel probes.
#pragma once

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "editor/widgets/editor_view.h"
#include "platform/message_box.h"
#include "tests/support/qt/qt_test_app.h"

namespace editor::testing {

inline QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);
    return font;
}

// Message boxes answer from a script (Cancel when it runs out) and are recorded; beeps count.
class ScriptedBoxes {
public:
    ScriptedBoxes()
    {
        m_oldBox = kit::setMessageBoxHandler([this](const kit::MessageBoxRequest &request) {
            texts.push_back(request.text);
            if (answers.empty())
                return kit::MsgAnswer::Cancel;
            const kit::MsgAnswer answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        m_oldBeep = kit::setBeepHandler([this] { ++beeps; });
    }
    ~ScriptedBoxes()
    {
        kit::setMessageBoxHandler(m_oldBox);
        kit::setBeepHandler(m_oldBeep);
    }
    std::vector<kit::MsgAnswer> answers;
    std::vector<std::string> texts;
    int beeps = 0;

private:
    kit::MessageBoxHandler m_oldBox;
    kit::BeepHandler m_oldBeep;
};

// Types text as one key event per character (QTest knows only ASCII keys).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// Lets queued calls (the status report, another pane's follow-up) run.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline QColor fromBgr(std::uint32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The client area as painted now.
inline QImage grabClient(TTextFileEditorView &view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Does any pixel of the cell (row, column; both 1-based, column on screen) have the colour
// (within a little, for the edges of smoothed glyphs)?
inline bool cellHas(const QImage &image, const TTextFileEditorView &view, int row, int column,
                    const QColor &color)
{
    const int x0 = view.LeftMargin() + (column - 1) * view.CharWidth();
    const int y0 = (row - 1) * view.LineHeight();
    for (int y = y0; y < y0 + view.LineHeight(); ++y)
        for (int x = x0; x < x0 + view.CharWidth(); ++x)
            if (image.valid(x, y)) {
                const QColor p(image.pixel(x, y));
                if (std::abs(p.red() - color.red()) <= 40 &&
                    std::abs(p.green() - color.green()) <= 40 &&
                    std::abs(p.blue() - color.blue()) <= 40)
                    return true;
            }
    return false;
}

// The colour at the middle of the cell's bottom edge (the cell's background for most glyphs).
inline QColor cellBack(const QImage &image, const TTextFileEditorView &view, int row, int column)
{
    const int x = view.LeftMargin() + (column - 1) * view.CharWidth() + view.CharWidth() / 2;
    const int y = row * view.LineHeight() - 1;
    return QColor(image.pixel(x, y));
}

class EditorViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::testing::qtTestApp();
        QApplication::setCursorFlashTime(0); // a steady caret for the pixel checks
        view = std::make_unique<TTextFileEditorView>();
        view->SetFixedFont(testFont());
        view->SetColour(&EditorColours::Color, 0x00FFFFFF);
        view->SetColour(&EditorColours::TextColor, 0x00000000);
        view->SetColour(&EditorColours::HighLightBack, 0x00800000); // dark blue
        view->SetColour(&EditorColours::HighLightCol, 0x00FFFFFF);
        view->resize(420, 300);
        view->show();
        view->activateWindow();
        view->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        settle();
    }

    void setText(const std::string &text)
    {
        view->Model().SelectWholeText(true);
        view->InsertText(text);
        view->SetModified(false);
        view->SetUndoBufferSize(view->UndoBufferSize()); // a fresh history
        view->MoveCaretTo(1, 1);
        settle();
    }

    std::string allText() const
    {
        std::string text;
        for (int p = 1; p <= view->ParaCount(); ++p)
            text += (p > 1 ? "\n" : "") + view->ParaText(p);
        return text;
    }

    // The pixel place of a cell's middle.
    QPoint cellPoint(int line, int column) const
    {
        return {view->LeftMargin() + (column - 1) * view->CharWidth() + view->CharWidth() / 4,
                (line - view->FirstVisibleLine()) * view->LineHeight() + view->LineHeight() / 2};
    }

    ScriptedBoxes boxes;
    std::unique_ptr<TTextFileEditorView> view;
};

} // namespace editor::testing
