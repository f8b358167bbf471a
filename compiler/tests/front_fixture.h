// A compile session over a source text in a fresh directory, for the tests of the reader,
// the scanner, the directives and the error writers. The error file is read back whole.
#pragma once

#include "compiler/front/compile_session.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumex::test {

// Progress updates and message boxes as a list of texts.
class RecordingHost : public CompileHost {
public:
    void UpdateRunMsg(char code, const std::string &text) override
    {
        progress.push_back(std::string(1, code) + ":" + text);
    }
    void ErrorBeep() override { ++beeps; }
    void ShowMessage(const std::string &text) override { boxes.push_back(text); }
    void ReportProblem(const std::string &text) override { problems.push_back(text); }

    std::vector<std::string> progress;
    std::vector<std::string> boxes;
    std::vector<std::string> problems;
    int beeps = 0;
};

class FrontFixture {
public:
    // The source is given as text; it is also written to prog.pas in the directory.
    explicit FrontFixture(const std::string &source, const std::string &name = "prog.pas")
        : dir("lumex-front"), sourcePath(dir.write(name, source))
    {
        session = std::make_unique<CompileSession>(sourcePath, &host);
        session->errorFile.create(dir.file("prog.err"));
        session->reader.OpenMainText(source);
    }

    // Starts the reader at the first character (line 1, column 1).
    void start() { session->reader.Start(); }

    // Runs f; true when it aborted the run.
    template <typename F>
    bool aborts(F &&f)
    {
        try {
            std::forward<F>(f)();
        } catch (const RunAborted &) {
            return true;
        }
        return false;
    }

    // The error lines written so far (the error file is closed by this call), the file part
    // replaced by "F" when it is the main source.
    std::vector<std::string> errorLines()
    {
        session->errorFile.close();
        std::vector<std::string> lines;
        std::string text = dir.read("prog.err");
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            if (line.starts_with(sourcePath))
                line = "F" + line.substr(sourcePath.size());
            lines.push_back(line);
            start = end + 2;
        }
        return lines;
    }

    CompileSession &s() { return *session; }
    SourceReader &reader() { return session->reader; }
    Scanner &scanner() { return session->scanner; }

    kit::test::TempDir dir;
    std::string sourcePath;
    RecordingHost host;
    std::unique_ptr<CompileSession> session;
};

} // namespace lumex::test
