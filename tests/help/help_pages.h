// Reading the kit's help pages (data/help/lumex) for the tests that keep them true: the pages
// with their links, and the example programs they carry.
//
// The pages mark what the tests take, as plain HTML that the help viewer shows as it is:
//   <pre class="example">       a complete Pascal program; it must compile and assemble
//   <pre class="asm-example">   a complete assembly text for Dravik32 alone
//   <pre class="frame">         the page's program frame with the lines "{ declarations }"
//                               and "{ statements }"; each
//   <pre class="declarations">  and
//   <pre class="statements">    block is put into the frame at its line and runs as an example
//   <pre class="errors">        the error lines the example before it gives, exactly: a line
//                               "prog.pas (l,c) : Error: text" names the whole line, a line
//                               "Error: text" (or "Warning: text") only the message; without
//                               this block the example must build without any line
//   <p class="run">             the values a run of the example before it leaves: each <code>
//                               holds "name = value" (a number, 'c', 'text', TRUE or FALSE);
//                               the program is run in gpsim and the variables are read
//   <h3 class="message">        a message of Lumex32 or Dravik32; <var>..</var> stands for an
//                               argument ("%" in the message tables), <br> for a line break
#pragma once

#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace help {

inline std::string lowerAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The text of HTML: tags removed (<br> becomes a line break), the entities the pages use
// decoded.
inline std::string plainText(const std::string &html)
{
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            const size_t end = html.find('>', i);
            if (end == std::string::npos)
                break;
            const std::string tag = lowerAscii(html.substr(i + 1, end - i - 1));
            if (tag == "br" || tag == "br/" || tag == "br /")
                out += '\n';
            i = end;
        } else if (c == '&') {
            static const std::pair<const char *, char> entities[] = {
                {"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},
                {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}};
            bool done = false;
            for (const auto &[name, value] : entities) {
                if (html.compare(i, std::char_traits<char>::length(name), name) == 0) {
                    out += value;
                    i += std::char_traits<char>::length(name) - 1;
                    done = true;
                    break;
                }
            }
            if (!done)
                out += c;
        } else {
            out += c;
        }
    }
    return out;
}

inline std::vector<std::string> textLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.front().empty())
        lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

struct Page {
    std::string name; // the file name, "index.html"
    std::string html;
    std::vector<std::string> links; // the pages it links to (file names, anchors dropped)
    std::set<std::string> anchors;  // its id="..." and name="..." targets
};

inline std::string helpDirectory(const std::string &sourceDir)
{
    return sourceDir + "/data/help/lumex";
}

inline std::map<std::string, Page> loadPages(const std::string &directory)
{
    std::map<std::string, Page> pages;
    static const std::regex link(R"re(<a\s+href="([^"#:]*)(#[^"]*)?")re", std::regex::icase);
    static const std::regex anchor(R"re(\s(?:id|name)="([^"]+)")re", std::regex::icase);
    for (const auto &entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() != ".html")
            continue;
        Page page;
        page.name = entry.path().filename().string();
        page.html = kit::test::readFileBytes(entry.path().string());
        for (auto it = std::sregex_iterator(page.html.begin(), page.html.end(), link);
             it != std::sregex_iterator(); ++it)
            page.links.push_back((*it)[1].str().empty() ? page.name : (*it)[1].str());
        for (auto it = std::sregex_iterator(page.html.begin(), page.html.end(), anchor);
             it != std::sregex_iterator(); ++it)
            page.anchors.insert((*it)[1].str());
        pages.emplace(page.name, std::move(page));
    }
    return pages;
}

// The pages a reader reaches from the contents page by following links.
inline std::set<std::string> reachableFromIndex(const std::map<std::string, Page> &pages)
{
    std::set<std::string> seen;
    std::vector<std::string> todo{"index.html"};
    while (!todo.empty()) {
        const std::string name = todo.back();
        todo.pop_back();
        const auto it = pages.find(name);
        if (it == pages.end() || !seen.insert(name).second)
            continue;
        for (const std::string &target : it->second.links)
            todo.push_back(target);
    }
    return seen;
}

// The elements <tag class="cls">...</tag> of a page, in order, with their inner HTML.
struct Element {
    std::string cls;
    std::string inner;
    int line = 0; // line of the page where it starts
};

inline std::vector<Element> markedElements(const Page &page)
{
    static const std::regex open(R"re(<(pre|p|h3)\s+class="([a-z-]+)"\s*>)re");
    std::vector<Element> out;
    const std::string &html = page.html;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), open);
         it != std::sregex_iterator(); ++it) {
        const std::string tag = (*it)[1].str();
        const size_t begin = static_cast<size_t>(it->position(0) + it->length(0));
        const size_t end = html.find("</" + tag + ">", begin);
        if (end == std::string::npos)
            continue;
        Element e;
        e.cls = (*it)[2].str();
        e.inner = html.substr(begin, end - begin);
        e.line =
            1 + static_cast<int>(std::count(html.begin(), html.begin() + it->position(0), '\n'));
        out.push_back(std::move(e));
    }
    return out;
}

// The messages a page documents: each <h3 class="message"> with its arguments as "%".
inline std::vector<std::string> documentedMessages(const Page &page)
{
    std::vector<std::string> out;
    static const std::regex argument("<var>.*?</var>");
    for (const Element &e : markedElements(page)) {
        if (e.cls != "message")
            continue;
        std::string text = plainText(std::regex_replace(e.inner, argument, "%"));
        std::replace(text.begin(), text.end(), '\n', '\r');
        out.push_back(text);
    }
    return out;
}

struct Example {
    std::string page;
    int line = 0;
    bool assembly = false; // an assembly text for Dravik32 alone
    std::string source;
    bool expectsErrors = false;                              // an errors block follows
    std::vector<std::string> errors;                         // its lines
    std::vector<std::pair<std::string, std::string>> values; // name, value after a run

    std::string where() const { return page + ":" + std::to_string(line); }
};

// The examples of a page, each with the errors block and the run values that follow it.
inline std::vector<Example> examplesOf(const Page &page)
{
    std::vector<Example> out;
    std::string frame;
    static const std::regex value(R"re(<code>([^<]*)</code>)re");
    for (const Element &e : markedElements(page)) {
        const std::string text = plainText(e.inner);
        if (e.cls == "frame") {
            frame = text;
        } else if (e.cls == "example" || e.cls == "asm-example" || e.cls == "declarations" ||
                   e.cls == "statements") {
            Example x;
            x.page = page.name;
            x.line = e.line;
            x.assembly = e.cls == "asm-example";
            x.source = text;
            if (e.cls == "declarations" || e.cls == "statements") {
                const std::string marker = "{ " + e.cls + " }";
                x.source = frame;
                const size_t at = x.source.find(marker);
                if (at == std::string::npos)
                    x.source = "(no frame with " + marker + " on this page)";
                else
                    x.source.replace(at, marker.size(), text);
            }
            out.push_back(std::move(x));
        } else if (e.cls == "errors" && !out.empty()) {
            out.back().expectsErrors = true;
            out.back().errors = textLines(text);
        } else if (e.cls == "run" && !out.empty()) {
            const std::string inner = e.inner;
            for (auto it = std::sregex_iterator(inner.begin(), inner.end(), value);
                 it != std::sregex_iterator(); ++it) {
                const std::string item = plainText((*it)[1].str());
                const size_t eq = item.find(" = ");
                if (eq != std::string::npos)
                    out.back().values.emplace_back(item.substr(0, eq), item.substr(eq + 3));
            }
        }
    }
    return out;
}

} // namespace help
