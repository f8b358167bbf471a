// TRunMsg: the batch tools' progress window, a stay-on-top tool window with labels for the
// tool's action, the file name, the pass, the line and the revision. Updates come as a code
// and a text: 'F' file name, 'P' pass, 'L' line; any other code beeps and changes nothing.
// Shared by Lumex32 and Dravik32: each sets its own caption and ToolName text.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <chrono>

namespace kit {

class TRotLabel;

class TRunMsg : public QWidget {
    Q_OBJECT
public:
    // productVers: shown beside "Rev" (without "Rev ").
    explicit TRunMsg(const QString &productVers, QWidget *parent = nullptr);

    // Sets the label of the code and repaints at once (no events are processed); another
    // code beeps. Line updates repaint at most every 40 ms so a long file does not spend its
    // time painting; the label text is always current.
    void UpdateRunMsg(char code, const QString &text);

    // Shows the window and processes events until its first paint (at most timeoutMs), so it
    // is visible before the run blocks the thread. True when it was painted.
    bool ShowAndWaitForPaint(int timeoutMs = 2000);

    bool Painted = false; // set by the first paint

    QLabel *ToolName = nullptr; // "compiling"
    QLabel *FileName = nullptr;
    QLabel *Pass = nullptr;     // "1"
    QLabel *Line = nullptr;     // "1"
    QLabel *RevLabel = nullptr; // the product version
    TRotLabel *PicLabel = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::chrono::steady_clock::time_point m_lastLinePaint{};
};

} // namespace kit
