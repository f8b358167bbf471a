// Editor painting benchmark (not a test): the editor control on a generated Pascal file,
// scrolled line by line and typed into character by character, each step once painted the
// way the control does it (the uncovered rows, the changed line) and once with a whole
// repaint forced after it. Per step it prints the milliseconds of command, paint and hand-over
// to the window system together, those of the command, of the control's painting and of the
// vertical scroll bar's own painting (the style's work), and the rows painted.
//
//   ninja editor_paint_bench && bench/editor_paint_bench [lines] [steps] [columns] [rows]
//
// Defaults: 10,000 lines, 200 steps, a text area of 195 x 61 cells. It runs on the offscreen
// platform unless QT_QPA_PLATFORM names another.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "editor/model/dictionary.h"
#include "editor/widgets/editor_view.h"

namespace {

// A Pascal program of about the given number of lines: procedures with loops, comments and
// strings, so the painter meets keywords, spans and plain text.
std::string pascalSource(int lines)
{
    std::string text = "PROGRAM Bench;\nDEVICE = 16C74;\nIMPLEMENTATION\nVAR acc, n: word;\n";
    int made = 4;
    for (int p = 1; made < lines - 2; ++p) {
        const std::string id = std::to_string(p);
        text += "{ Procedure " + id + " adds its share to the sum and counts the calls }\n";
        text += "PROCEDURE P" + id + "(x: byte);\nVAR i: byte;\nBEGIN\n";
        text += "  FOR i := 1 TO x DO\n    acc := acc + WORD(i) + " + id + ";\n";
        text += "  IF acc > 1000 THEN acc := 0; // wrap around\n";
        text += "  n := n + 1; Write('P" + id + " done');\nEND;\n\n";
        made += 10;
    }
    text += "BEGIN\nEND.";
    return text;
}

// Counts the rows each paint event covers and times the control's painting alone.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget *widget, int lineHeight) : m_lineHeight(lineHeight)
    {
        widget->installEventFilter(this);
    }
    long rows = 0;
    qint64 paintNs = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_inside)
            return false;
        for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
            rows += (rect.height() + m_lineHeight - 1) / m_lineHeight;
        // Hands the event on from here, to time it; the inner round passes this filter.
        m_inside = true;
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(object, event);
        paintNs += timer.nsecsElapsed();
        m_inside = false;
        return true;
    }

private:
    int m_lineHeight;
    bool m_inside = false;
};

struct Figure {
    double ms = 0;        // command, paint and handing the picture to the window system
    double commandMs = 0; // the key or scroll command alone
    double paintMs = 0;   // the control's paintEvent alone
    double barMs = 0;     // the vertical scroll bar painting itself (the style's work)
    double rows = 0;
};

// Runs a step count times, each followed by the paint it caused (and a whole repaint first
// when forced), and gives the mean time and rows painted per step.
Figure measure(editor::TTextFileEditorView &view, int count, bool whole,
               const std::function<void(int)> &step)
{
    QApplication::processEvents();
    PaintCounter counter(view.viewport(), view.LineHeight());
    PaintCounter bar(view.verticalScrollBar(), 1);
    QElapsedTimer timer;
    QElapsedTimer command;
    qint64 commandNs = 0;
    timer.start();
    for (int i = 0; i < count; ++i) {
        command.start();
        step(i);
        if (whole)
            view.viewport()->update();
        commandNs += command.nsecsElapsed();
        QApplication::processEvents();
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return {elapsed / count, static_cast<double>(commandNs) / 1e6 / count,
            static_cast<double>(counter.paintNs) / 1e6 / count,
            static_cast<double>(bar.paintNs) / 1e6 / count,
            static_cast<double>(counter.rows) / count};
}

void typeChar(QWidget *widget, char c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(widget, &press);
}

void key(QWidget *widget, int qtKey)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 200;
    const int columns = argc > 3 ? std::atoi(argv[3]) : 195;
    const int rows = argc > 4 ? std::atoi(argv[4]) : 61;
    if (lines < 100 || steps < 1 || columns < 10 || rows < 5) {
        std::fprintf(stderr, "editor_paint_bench: lines >= 100, steps >= 1, columns >= 10, "
                             "rows >= 5\n");
        return 2;
    }

    editor::TDictionary dictionary;
    try {
        dictionary.LoadLanguage(KIT_SOURCE_DIR "/data/Lumex.PAS.lng");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "editor_paint_bench: no keywords (%s)\n", e.what());
    }
    editor::TTextFileEditorView view;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);
    view.SetFixedFont(font);
    view.SetColour(&EditorColours::CmtColor, 0x00008000);
    view.SetColour(&EditorColours::StringColor, 0x00800000);
    view.Model().KeywordDictionary = &dictionary;
    view.SetFileName("bench.pas");
    view.InsertText(pascalSource(lines));
    // The client area of columns x rows cells, whatever the frame and bars take.
    const QSize want(view.LeftMargin() + view.RightMargin() + columns * view.CharWidth(),
                     rows * view.LineHeight());
    view.resize(want);
    view.show();
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        view.resize(view.size() + want - view.viewport()->size());
    }
    while (!view.windowHandle() || !view.windowHandle()->isExposed())
        QApplication::processEvents();
    view.activateWindow();
    view.setFocus();
    view.MoveCaretTo(1, 1);
    QApplication::processEvents();

    QScrollBar *bar = view.verticalScrollBar();
    auto scrollStep = [&](int) { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); };
    // Typing in the middle of the window, a new line every 40 characters.
    QWidget *target = view.viewport();
    auto typeStep = [&](int i) {
        if (i % 40 == 0) {
            key(target, Qt::Key_Down);
            key(target, Qt::Key_End);
        }
        typeChar(target, static_cast<char>('a' + i % 26));
    };

    view.ScrollToLine(lines / 4);
    const Figure scrollPartial = measure(view, steps, false, scrollStep);
    view.ScrollToLine(lines / 2);
    const Figure scrollWhole = measure(view, steps, true, scrollStep);
    view.ScrollToLine(lines / 4);
    view.MoveCaretTo(lines / 4 + view.VisibleLineCount() / 2, 1);
    const Figure typePartial = measure(view, steps, false, typeStep);
    view.ScrollToLine(lines / 2);
    view.MoveCaretTo(lines / 2 + view.VisibleLineCount() / 2, 1);
    const Figure typeWhole = measure(view, steps, true, typeStep);

    std::printf("text: %d lines, window %d x %d cells (%d x %d pixels), %d steps each\n",
                view.LineTotal(), view.VisibleColumnCount(), view.VisibleLineCount(),
                view.viewport()->width(), view.viewport()->height(), steps);
    std::printf("%-26s %16s %16s\n", "", "whole repaint", "partial");
    auto row = [](const char *name, const Figure &whole, const Figure &partial) {
        std::printf("%-26s %13.3f ms %13.3f ms\n", name, whole.ms, partial.ms);
        std::printf("%-26s %13.3f ms %13.3f ms\n", "  of it the command", whole.commandMs,
                    partial.commandMs);
        std::printf("%-26s %13.3f ms %13.3f ms\n", "  of it painting", whole.paintMs,
                    partial.paintMs);
        std::printf("%-26s %13.3f ms %13.3f ms\n", "  of it the scroll bar", whole.barMs,
                    partial.barMs);
        std::printf("%-26s %16.1f %16.1f\n", "  rows painted", whole.rows, partial.rows);
    };
    row("scroll one line", scrollWhole, scrollPartial);
    row("type one character", typeWhole, typePartial);
    return 0;
}
