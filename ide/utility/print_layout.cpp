/*
 * Turns a text source into pages of finished lines, without drawing anything. LayoutPrint picks
 * the whole text or the selected lines and feeds them to a PrintRun, which cuts or wraps each one,
 * appends the pieces to its last page and begins another page as soon as that one is full. Because
 * a page is begun ahead of the text that will fill it, finish has to be called last to drop an
 * unused one.
 */
#include "ide/utility/print_layout.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/text_columns.h"

namespace kovar {
namespace {

std::string numberPrefix(int lineNo)
{
    std::string digits = std::to_string(lineNo);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), ' ');
    return digits + ": ";
}

// One print run: the pages so far and the counters of the current page.
class PrintRun {
public:
    // The source and the options are held by reference and must outlive the run. The first page
    // has to exist before the header is printed, because write appends to the last page and the
    // page number is the page count.
    PrintRun(const PrintSource &source, const PrintOptions &options, const PrintMetrics &metrics,
             const std::string &dateText)
        : m_source(source), m_options(options), m_metrics(metrics), m_date(dateText),
          m_margin(static_cast<std::size_t>(std::max(0, options.LeftBorder)), ' ')
    {
        m_pages.emplace_back();
        printHeader(true);
    }

    void printLine(int lineNo, const std::string &text)
    {
        const std::string prefix = m_options.LineNumbers ? numberPrefix(lineNo) : std::string();
        std::string line = m_margin + prefix + text;
        const auto width = static_cast<std::size_t>(m_metrics.LineWidth);
        // Without wrapping, the line is cut at the width, margin and number included, and the rest
        // is not printed.
        if (!m_options.WordWrap) {
            writeText(line.substr(0, width));
            return;
        }
        std::size_t lead = m_margin.size() + prefix.size();
        for (;;) {
            if (line.size() <= width) {
                writeText(line);
                return;
            }
            // Break after the last blank of the text part that still fits; without one, at
            // the width. At least one character of text goes on every line, so a width no
            // larger than the leading part still makes progress.
            std::size_t cut = width;
            // With a width of 10 and a margin of 3, "abcd efgh" gets the cut 8, just after its
            // blank, and goes on as "   : efgh".
            for (std::size_t p = width; p > lead; --p) {
                if (line[p - 1] == ' ') {
                    cut = p;
                    break;
                }
            }
            // The upper limit matters for an empty text whose margin and number alone exceed the
            // width: the cut then equals the line's size and the loop ends.
            cut = std::min(std::max(cut, lead + 1), line.size());
            writeText(line.substr(0, cut));
            if (cut == line.size())
                return;
            line = m_margin + prefix + ": " + line.substr(cut);
            lead = m_margin.size() + prefix.size() + 2;
        }
    }

    std::vector<PrintedPage> finish()
    {
        if (m_pages.size() > 1 && !m_printedText)
            m_pages.pop_back(); // begun after the last line: nothing of the text on it
        return std::move(m_pages);
    }

private:
    void write(std::string text, bool bold)
    {
        m_pages.back().Lines.push_back({std::move(text), bold});
        ++m_lineOnPage;
    }

    // A line of the text itself; a full page then starts the next.
    void writeText(std::string text)
    {
        write(std::move(text), false);
        m_printedText = true;
        newPageIfFull();
    }

    // Uses write instead of writeText, so border and header lines count towards the page but
    // cannot start another one; even if they fill it, one line of text still follows.
    void printHeader(bool shown)
    {
        for (int i = 0; i < m_options.TopBorder; ++i)
            write({}, false);
        if (!shown)
            return;
        const std::string page = std::to_string(m_pages.size());
        write(m_margin + m_date + "  " + m_source.HeaderCaption() + "     page : " + page, true);
        write({}, true);
    }

    void newPageIfFull()
    {
        // The counter holds the number of the next line, so with 60 lines per page the change
        // comes when it reaches 61.
        if (m_lineOnPage <= m_metrics.LinesPerPage)
            return;
        m_pages.emplace_back();
        m_lineOnPage = 1;
        m_printedText = false;
        printHeader(m_options.HeadLine);
    }

    const PrintSource &m_source;
    const PrintOptions &m_options;
    PrintMetrics m_metrics;
    std::string m_date;
    std::string m_margin;
    std::vector<PrintedPage> m_pages;
    int m_lineOnPage = 1;
    bool m_printedText = false; // the current page holds a line of the text
};

std::string bufferLine(const PrintSource &source, int line)
{
    std::string text = source.LineText(line);
    if (text.size() > static_cast<std::size_t>(maxPrintLine))
        text.resize(maxPrintLine);
    return text;
}

} // namespace

PrintMetrics ComputePrintMetrics(int pageWidth, int pageHeight, int charWidth, int lineHeight,
                                 int bottomBorder)
{
    PrintMetrics metrics;
    metrics.LineWidth = (charWidth > 0 ? pageWidth / charWidth : 0) - 4;
    // A page height of 840 and a line height of 12 give 70, and 8 and a bottom margin of 2 leave
    // 60. The sign is dropped before subtracting, so a line height of -12 gives the same.
    metrics.LinesPerPage =
        std::abs(lineHeight != 0 ? pageHeight / lineHeight : 0) - 8 - bottomBorder;
    metrics.LineWidth = std::max(1, metrics.LineWidth);
    metrics.LinesPerPage = std::max(1, metrics.LinesPerPage);
    return metrics;
}

std::vector<PrintedPage> LayoutPrint(const PrintSource &source, const PrintOptions &options,
                                     const PrintMetrics &metrics, const std::string &dateText)
{
    PrintMetrics kept = metrics;
    kept.LineWidth = std::max(1, kept.LineWidth);
    kept.LinesPerPage = std::max(1, kept.LinesPerPage);
    PrintRun run(source, options, kept, dateText);
    const auto selection = source.Selection();
    if (!options.BlockOnly || !selection) {
        for (int lineNo = 1; lineNo <= source.LineCount(); ++lineNo)
            run.printLine(lineNo, bufferLine(source, lineNo));
        return run.finish();
    }
    // Columns 3 to 6 on a single line turn "abcdefgh" into "  cde": two characters are blanked and
    // five kept.
    const int startCol = std::max(0, selection->StartColumn - 1);
    const int endCol = std::max(0, selection->EndColumn - 1);
    const int last = std::min(selection->EndLine, source.LineCount());
    for (int lineNo = std::max(1, selection->StartLine); lineNo <= last; ++lineNo) {
        std::string text = bufferLine(source, lineNo);
        if (lineNo == selection->StartLine) {
            // Blanks keep the column of the selection's first character.
            const auto n = std::min(text.size(), static_cast<std::size_t>(startCol));
            std::fill_n(text.begin(), n, ' ');
        }
        if (lineNo == selection->EndLine) {
            if (text.size() > static_cast<std::size_t>(endCol))
                text.resize(static_cast<std::size_t>(endCol));
            // An end line with nothing left is skipped, not printed as an empty line.
            if (text.empty())
                continue;
        }
        run.printLine(lineNo, text);
    }
    return run.finish();
}

LinesPrintSource::LinesPrintSource(std::string title, std::vector<std::string> lines, int tabSize)
    : m_title(std::move(title)), m_lines(std::move(lines)), m_tabSize(tabSize)
{}

std::string LinesPrintSource::LineText(int line) const
{
    if (line < 1 || line > LineCount())
        return {};
    return editor::expandTabs(m_lines[static_cast<std::size_t>(line - 1)], m_tabSize);
}

std::string LinesPrintSource::HeaderCaption() const
{
    return m_bareHeader ? m_title : PrintSource::HeaderCaption();
}

} // namespace kovar
