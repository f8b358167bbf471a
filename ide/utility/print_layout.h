// Printing laid out as pages of text lines, without any device: the one print routine that the
// editor's print command and the RAM-map window share. A line source gives the title, the line
// count, each line with its tabs expanded and the selection; the options are the print dialog's;
// the metrics say how many characters fit on a line and how many lines on a page. The result is
// a list of pages, each a list of lines (header lines bold), that a painter draws one line per
// font height from the top of the page.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kovar {

// A selection as the editor reports it: 1-based lines and columns, the end column being the
// place just after the last selected character (so an end column of 1 selects nothing on the
// end line). Columns count characters of the tab-expanded line.
struct PrintSelection {
    int StartLine = 1, StartColumn = 1;
    int EndLine = 1, EndColumn = 1;
};

// What the print routine reads from the text it prints.
class PrintSource {
public:
    virtual ~PrintSource() = default;
    virtual std::string Title() const = 0; // shown in the print dialog and the page header
    virtual int LineCount() const = 0;
    // Line n (1-based) with its tabs expanded; the routine keeps at most 1023 characters.
    virtual std::string LineText(int line) const = 0;
    virtual std::optional<PrintSelection> Selection() const { return std::nullopt; }
    // The header's text after the date: "File : " and the title for a file.
    virtual std::string HeaderCaption() const { return "File : " + Title(); }
};

// The print dialog's choices. Sizes in points, margins in characters and lines.
struct PrintOptions {
    bool BlockOnly = false;   // "selected block only"
    bool HeadLine = false;    // "Headline/Pagenums": the header on every page, not only the first
    bool LineNumbers = false; // "Linenums"
    bool WordWrap = false;    // "word wrap"
    int FontSize = 9;         // 8..12
    bool Portrait = true;
    int LeftBorder = 3;   // 0..6 characters
    int TopBorder = 2;    // 0..6 empty lines at the top of a page
    int BottomBorder = 2; // 0..6 lines kept free at the bottom
};

struct PrintMetrics {
    int LineWidth = 78;    // characters per printed line
    int LinesPerPage = 60; // lines on a page, margins and header included
};

// LineWidth: page width div the width of "M", minus 4; LinesPerPage: |page height div the
// line height| minus 8 minus the bottom margin. Both are kept at 1 or more, so a tiny page or a
// huge font still prints (one character, or one line, at a time) instead of looping.
PrintMetrics ComputePrintMetrics(int pageWidth, int pageHeight, int charWidth, int lineHeight,
                                 int bottomBorder);

struct PrintedLine {
    std::string Text;
    bool Bold = false;
    friend bool operator==(const PrintedLine &, const PrintedLine &) = default;
};

struct PrintedPage {
    std::vector<PrintedLine> Lines;
};

inline constexpr int maxPrintLine = 1023; // characters of one source line that are printed

// Lays out the whole text, or the selection when options.BlockOnly and the source has one.
// dateText is the day's date in the kit's short form ("dd.mm.yy"). The first page always has
// the header; later pages only with HeadLine. A page begun after the last line (nothing printed
// on it) is not part of the result.
std::vector<PrintedPage> LayoutPrint(const PrintSource &source, const PrintOptions &options,
                                     const PrintMetrics &metrics, const std::string &dateText);

// Plain line sources: a list of lines (tabs already expanded or expanded here).
class LinesPrintSource : public PrintSource {
public:
    LinesPrintSource(std::string title, std::vector<std::string> lines, int tabSize = 8);
    std::string Title() const override { return m_title; }
    int LineCount() const override { return static_cast<int>(m_lines.size()); }
    std::string LineText(int line) const override;
    std::optional<PrintSelection> Selection() const override { return m_selection; }
    std::string HeaderCaption() const override;

    void SetSelection(std::optional<PrintSelection> selection) { m_selection = selection; }
    // The header shows the title alone, without "File : " (the RAM map's form).
    void SetBareHeader(bool bare) { m_bareHeader = bare; }

private:
    std::string m_title;
    std::vector<std::string> m_lines;
    int m_tabSize;
    std::optional<PrintSelection> m_selection;
    bool m_bareHeader = false;
};

} // namespace kovar
