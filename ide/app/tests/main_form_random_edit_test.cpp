// Random editing sessions over the real main window (offscreen): files opened and new texts
// made, keys typed and moves and clicks made in the editors, undo and redo, saves, Make's
// save-all, files changed on disk and reloaded, windows closed and the program shut down,
// every question answered at random. A model of each text, of its undo steps and of every
// file's bytes runs beside it; after every step the files on disk, the texts in the windows
// and their modified flags equal the model's.
//
// The model takes only two things from the editors: where the caret stands after a move or a
// click (the caret rules are not what is checked here), and whether an edit began a new undo
// step or continued the last one (typing on merges). Everything a step does to the text, and
// so to the files, is the model's own.
//
// The suite runs three seeds; KOVAR32_RANDOM_SEEDS=n runs n more from seed
// KOVAR32_RANDOM_SEED (1). A failure lists the steps of its session.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <sys/stat.h>

#include "ide/app/tests/main_form_fixture.h"
#include "ide/app/untitled_pool.h"
#include "platform/file_names.h"

namespace kovar {
namespace {

using Paras = std::vector<std::string>;

// --- The model -------------------------------------------------------------------------------

struct Step {
    Paras before;
    Paras after;
    bool modifiedBefore = false;
};

struct Doc {
    editor::TMDIChild *child = nullptr;
    std::string file; // full name; NONAME<n> in the work directory for an untitled text
    bool untitled = false;
    bool written = false; // an untitled text this window saved itself
    Paras paras{""};
    editor::TextPlace caret;
    bool modified = false;
    std::vector<Step> undo;
    std::vector<Step> redo;
    std::string lineEnd = "\r\n";
    bool finalLineEnd = true;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string text)
{
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
    return text;
}

// A file's bytes as the editor loads them: lines, trailing blanks dropped, an empty line after
// the last one.
void load(Doc &doc, const std::string &bytes)
{
    doc.paras.clear();
    doc.lineEnd = "\r\n";
    doc.finalLineEnd = true;
    bool endSeen = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            doc.paras.push_back(trimmed(bytes.substr(start)));
            doc.finalLineEnd = false;
            break;
        }
        std::size_t next = end + 1;
        if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n')
            ++next;
        if (!endSeen)
            doc.lineEnd = bytes.substr(end, next - end);
        endSeen = true;
        doc.paras.push_back(trimmed(bytes.substr(start, end - start)));
        start = next;
    }
    doc.paras.push_back("");
}

// What saving the text writes: every line with the file's line end, the empty last one not
// at all, and the last one without its line end when the file had none (unless it is empty).
std::string saved(const Doc &doc)
{
    std::size_t count = doc.paras.size();
    if (doc.paras.back().empty())
        --count;
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += doc.paras[i];
        if (i + 1 < count || doc.finalLineEnd || doc.paras[i].empty())
            bytes += doc.lineEnd;
    }
    return bytes;
}

// --- One session -----------------------------------------------------------------------------

class RandomEditTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        kit::setMessageBoxHandler(
            [this](const kit::MessageBoxRequest &request) { return answerBox(request); });
    }

    void run(unsigned seed, int steps)
    {
        m_random.seed(seed);
        for (const auto &entry : std::filesystem::directory_iterator(m_work.path()))
            std::filesystem::remove_all(entry.path());
        m_disk.clear();
        m_named.clear();
        m_log.clear();
        m_saveCount = 0;
        // clang-format off
        const std::string files[][2] = {
            {"a.pas", "begin\r\n  x := 1;\r\nend.\r\n"},
            {"b.pas", "one\ntwo\nthree"},
            {"c.pas", ""},
            {"d.pas", "line  \r\n\r\nlast"},
        };
        // clang-format on
        for (const auto &[name, bytes] : files) {
            writeFile(path(name), bytes);
            m_disk[path(name)] = bytes;
            m_named.push_back(path(name));
        }
        newForm();
        for (int step = 0; step < steps; ++step) {
            oneStep();
            SCOPED_TRACE("step " + std::to_string(step) + ": " + m_last);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_log.push_back(std::to_string(step) + " " + m_last);
            check();
            if (HasFatalFailure() || HasFailure()) {
                std::string log;
                for (const std::string &line : m_log)
                    log += line + "\n";
                ADD_FAILURE() << "the session's steps:\n" << log;
                return;
            }
        }
    }

private:
    // --- Answers to the program's questions, drawn when asked -------------------------------

    kit::MsgAnswer answerBox(const kit::MessageBoxRequest &request)
    {
        const std::string &text = request.text;
        if (text.find(" has changed, do you wish to save?") != std::string::npos) {
            m_asked.push_back(text.substr(0, text.find(" has changed, do you wish to save?")));
            return pop(m_saveAnswers);
        }
        if (text.find("Reload File?") != std::string::npos) {
            // An edited text is not reloaded by default, and the question says so.
            const bool warns = text.find("unsaved changes") != std::string::npos;
            EXPECT_EQ(warns, m_reloadingEdited);
            EXPECT_EQ(kit::defaultAnswer(request) == kit::MsgAnswer::No, m_reloadingEdited);
            return pop(m_reloadAnswers);
        }
        return kit::defaultAnswer(request); // the notices of loading
    }

    static kit::MsgAnswer pop(std::deque<kit::MsgAnswer> &answers)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "a question the model did not expect";
            return kit::MsgAnswer::Cancel;
        }
        const kit::MsgAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    kit::MsgAnswer randomAnswer(bool withCancel)
    {
        const int n = static_cast<int>(m_random() % (withCancel ? 5 : 2));
        return n == 0 ? kit::MsgAnswer::Yes : n <= 2 ? kit::MsgAnswer::No : kit::MsgAnswer::Cancel;
    }

    // A fresh name for a Save As, or "" (cancelled) now and then.
    std::string randomSaveName()
    {
        if (m_random() % 4 == 0)
            return {};
        return path("s" + std::to_string(++m_saveCount) + ".pas");
    }

    void newForm()
    {
        Form = std::make_unique<TMainForm>(std::make_unique<RecordingProjectPort>());
        Form->State().ProjectDir = m_work.path() + "/";
        Form->Prompts.saveFile = [this](const std::string &, const std::string &,
                                        const std::string &) {
            if (m_saveNames.empty()) {
                ADD_FAILURE() << "a Save As the model did not expect";
                return std::string();
            }
            const std::string name = m_saveNames.front();
            m_saveNames.pop_front();
            return name;
        };
        startRunning();
        m_docs.clear();
    }

    // --- Steps -------------------------------------------------------------------------------

    Doc *active()
    {
        editor::TMDIChild *child = Form->ActiveChild();
        for (Doc &doc : m_docs)
            if (doc.child == child)
                return &doc;
        return nullptr;
    }

    editor::TTextFileEditorView &view(const Doc &doc) { return *doc.child->Editor1(); }
    const editor::TParaList &list(const Doc &doc) { return view(doc).Model().List(); }

    void oneStep()
    {
        Doc *doc = active();
        const int choice = static_cast<int>(m_random() % 100);
        if (!doc || choice < 6 || (m_docs.size() < 2 && choice < 12))
            return openOrNew();
        if (choice < 32)
            return typeKey(*doc);
        if (choice < 48)
            return moveKey(*doc);
        if (choice < 56)
            return click(*doc);
        if (choice < 68)
            return undoOrRedo(*doc, choice < 63);
        if (choice < 73)
            return save(*doc);
        if (choice < 77)
            return activateAnother();
        if (choice < 80)
            return saveAll();
        if (choice < 84)
            return changeOnDisk(*doc);
        if (choice < 92)
            return closeWindow(*doc);
        return shutdown();
    }

    void openOrNew()
    {
        if (m_random() % 3 == 0 || m_docs.size() >= 6) {
            m_last = "new";
            Form->New1Click();
            Doc doc;
            doc.child = Form->ActiveChild();
            doc.untitled = true;
            doc.file = path(doc.child->windowTitle().toStdString());
            m_docs.push_back(doc);
            return;
        }
        const std::string name = m_named[m_random() % m_named.size()];
        m_last = "open " + kit::extractFileName(name);
        for (const Doc &doc : m_docs)
            if (doc.file == name && !doc.untitled) {
                Form->OpenEditorFile(name, false); // to the front
                EXPECT_EQ(Form->ActiveChild(), doc.child);
                return;
            }
        ASSERT_TRUE(Form->OpenEditorFile(name, false));
        Doc doc;
        doc.child = Form->ActiveChild();
        doc.file = name;
        load(doc, m_disk[name]);
        m_docs.push_back(doc);
    }

    // An edit of the model's text, with the editor's word on whether it began an undo step.
    void edit(Doc &doc, const std::function<void()> &keys, const std::function<void()> &model)
    {
        const int steps = list(doc).UndoBuffer().UndoSteps();
        const Paras before = doc.paras;
        keys();
        model();
        if (doc.paras == before)
            return;
        const int added = list(doc).UndoBuffer().UndoSteps() - steps;
        ASSERT_TRUE(added == 0 || added == 1) << added << " undo steps for one edit";
        if (added == 1 || doc.undo.empty()) {
            ASSERT_EQ(added, 1) << "an edit that made no undo step";
            doc.undo.push_back({before, doc.paras, doc.modified});
        } else {
            doc.undo.back().after = doc.paras;
        }
        doc.redo.clear();
        doc.modified = true;
    }

    void typeKey(Doc &doc)
    {
        const int kind = static_cast<int>(m_random() % 10);
        editor::TTextFileEditorView &pane = view(doc);
        auto press = [&](Qt::Key key) { QTest::keyClick(pane.viewport(), key); };
        std::string &text = doc.paras[static_cast<std::size_t>(doc.caret.para - 1)];
        const int length = static_cast<int>(text.size());
        const int pos = doc.caret.pos;
        if (kind < 6) {
            const char c = "ab ;x"[m_random() % 5];
            m_last = std::string("type '") + c + "'";
            edit(
                doc, [&] { QTest::keyClicks(pane.viewport(), QString(QChar(c))); },
                [&] {
                    if (pos > length + 1)
                        text.append(static_cast<std::size_t>(pos - 1 - length), ' ');
                    text.insert(static_cast<std::size_t>(pos - 1), 1, c);
                });
        } else if (kind < 8) {
            m_last = "enter";
            edit(
                doc, [&] { press(Qt::Key_Return); }, [&] { enter(doc); });
        } else if (kind < 9) {
            m_last = "backspace";
            edit(
                doc, [&] { press(Qt::Key_Backspace); }, [&] { backspace(doc); });
        } else {
            m_last = "delete";
            edit(
                doc, [&] { press(Qt::Key_Delete); },
                [&] {
                    const auto para = static_cast<std::size_t>(doc.caret.para - 1);
                    if (pos <= length) {
                        text.erase(static_cast<std::size_t>(pos - 1), 1);
                    } else if (para + 1 < doc.paras.size()) {
                        std::string joined =
                            text + std::string(pos - 1 - length, ' ') + doc.paras[para + 1];
                        doc.paras[para] = joined;
                        doc.paras.erase(doc.paras.begin() + static_cast<long>(para) + 1);
                    }
                });
        }
    }

    // Enter with auto-indent: the blanks before the caret go, the new line is indented as the
    // caret's line is (up to the caret).
    static void enter(Doc &doc)
    {
        const auto para = static_cast<std::size_t>(doc.caret.para - 1);
        const std::string text = doc.paras[para];
        const int length = static_cast<int>(text.size());
        const int q = std::clamp(doc.caret.pos, 1, length + 1);
        if (q == 1) {
            doc.paras.insert(doc.paras.begin() + static_cast<long>(para), "");
            return;
        }
        int indent = 0;
        const int limit = std::min(length, doc.caret.pos - 1);
        while (indent < limit && isBlank(text[static_cast<std::size_t>(indent)]))
            ++indent;
        int keep = q - 1;
        while (keep > 0 && isBlank(text[static_cast<std::size_t>(keep - 1)]))
            --keep;
        doc.paras[para] = text.substr(0, static_cast<std::size_t>(keep));
        doc.paras.insert(doc.paras.begin() + static_cast<long>(para) + 1,
                         std::string(static_cast<std::size_t>(indent), ' ') +
                             text.substr(static_cast<std::size_t>(q - 1)));
    }

    static void backspace(Doc &doc)
    {
        const auto para = static_cast<std::size_t>(doc.caret.para - 1);
        std::string &text = doc.paras[para];
        const int length = static_cast<int>(text.size());
        const int pos = doc.caret.pos;
        if (pos > length + 1)
            return; // beyond the end: only a move
        if (pos > 1) {
            text.erase(static_cast<std::size_t>(pos - 2), 1);
            return;
        }
        if (para == 0)
            return;
        doc.paras[para - 1] = trimmed(doc.paras[para - 1]) + text;
        doc.paras.erase(doc.paras.begin() + static_cast<long>(para));
    }

    void moveKey(Doc &doc)
    {
        // clang-format off
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Up, {}},
            {Qt::Key_Down, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}}, {Qt::Key_PageUp, {}},
            {Qt::Key_PageDown, {}}, {Qt::Key_Home, Qt::ControlModifier},
            {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier},
            {Qt::Key_Right, Qt::ControlModifier},
        };
        // clang-format on
        const auto &[key, modifiers] = keys[m_random() % std::size(keys)];
        m_last = "move " +
                 QKeySequence(static_cast<int>(key) | modifiers.toInt()).toString().toStdString();
        QTest::keyClick(view(doc).viewport(), key, modifiers);
    }

    void click(Doc &doc)
    {
        QWidget *area = view(doc).viewport();
        const int margin = view(doc).LeftMargin(); // a click there selects whole lines
        const QPoint point(margin +
                               static_cast<int>(m_random() % std::max(1, area->width() - margin)),
                           static_cast<int>(m_random() % std::max(1, area->height())));
        m_last = "click " + std::to_string(point.x()) + "," + std::to_string(point.y());
        QTest::mouseClick(area, Qt::LeftButton, {}, point);
    }

    void undoOrRedo(Doc &doc, bool undo)
    {
        m_last = undo ? "undo" : "redo";
        QTest::keyClick(view(doc).viewport(), Qt::Key_Z,
                        undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        std::vector<Step> &from = undo ? doc.undo : doc.redo;
        std::vector<Step> &to = undo ? doc.redo : doc.undo;
        if (from.empty())
            return;
        Step step = from.back();
        from.pop_back();
        if (!undo)
            step.modifiedBefore = doc.modified; // undoing it again comes back to this
        doc.paras = undo ? step.before : step.after;
        doc.modified = undo ? step.modifiedBefore : true;
        to.push_back(step);
    }

    // The text is the file's now: undoing any step makes it differ again.
    static void unmodified(Doc &doc)
    {
        doc.modified = false;
        for (std::vector<Step> *steps : {&doc.undo, &doc.redo})
            for (Step &step : *steps)
                step.modifiedBefore = true;
    }

    // A save: the file's previous bytes go to its backup (the option is on by default).
    void wrote(Doc &doc)
    {
        const std::string backup = kit::changeFileExt(doc.file, ".BAK");
        if (m_disk.count(doc.file) && backup != doc.file)
            m_disk[backup] = m_disk[doc.file];
        m_disk[doc.file] = saved(doc);
        unmodified(doc);
    }

    // Save or Save As for one window; false when a Save As was cancelled.
    bool saveDoc(Doc &doc)
    {
        if (!doc.untitled) {
            wrote(doc);
            return true;
        }
        const std::string name = randomSaveName();
        m_saveNames.push_back(name);
        if (name.empty())
            return false;
        doc.untitled = false;
        doc.file = name;
        m_named.push_back(name);
        wrote(doc);
        return true;
    }

    void save(Doc &doc)
    {
        m_last = "save " + kit::extractFileName(doc.file);
        saveDoc(doc);
        Form->SaveItemClick();
    }

    void activateAnother()
    {
        Doc &doc = m_docs[m_random() % m_docs.size()];
        m_last = "activate " + kit::extractFileName(doc.file);
        Form->MdiArea()->setActiveSubWindow(doc.child);
    }

    // Make's save-all: every modified text, an untitled one under its NONAME name unless a
    // file of that name is there that this window did not write.
    void saveAll()
    {
        m_last = "save all";
        for (Doc &doc : m_docs) {
            if (!doc.modified)
                continue;
            if (doc.untitled) {
                if (m_disk.count(doc.file) && !doc.written)
                    continue;
                doc.written = true;
            }
            wrote(doc);
        }
        Form->SaveEditorFiles();
    }

    // Another program writes the file; the activation asks whether to reload it.
    void changeOnDisk(Doc &doc)
    {
        if (doc.untitled)
            return;
        static const char *const contents[] = {"x\r\ny\r\n", "p  \nq", "", "one\r\n\r\ntwo"};
        const std::string bytes = contents[m_random() % std::size(contents)];
        const kit::MsgAnswer answer = randomAnswer(false);
        m_last = "changed on disk " + kit::extractFileName(doc.file) +
                 (answer == kit::MsgAnswer::Yes ? ", reloaded" : ", kept");
        writeFile(doc.file, bytes);
        const timespec times[2] = {{0, UTIME_OMIT}, {1000000000 + ++m_diskChanges, 0}};
        ::utimensat(AT_FDCWD, doc.file.c_str(), times, 0);
        m_disk[doc.file] = bytes;
        m_reloadAnswers.push_back(answer);
        m_reloadingEdited = doc.modified;
        Form->CheckFileDates(false);
        if (answer != kit::MsgAnswer::Yes)
            return;
        const Paras before = doc.paras;
        Doc file;
        load(file, bytes);
        doc.undo.push_back({before, file.paras, doc.modified});
        doc.redo.clear();
        doc.paras = file.paras;
        doc.lineEnd = file.lineEnd;
        doc.finalLineEnd = file.finalLineEnd;
        unmodified(doc);
    }

    void forget(Doc &doc)
    {
        m_docs.erase(
            std::find_if(m_docs.begin(), m_docs.end(), [&](const Doc &d) { return &d == &doc; }));
    }

    void closeWindow(Doc &doc)
    {
        m_last = "close " + kit::extractFileName(doc.file);
        bool closes = true;
        if (doc.modified) {
            const kit::MsgAnswer answer = randomAnswer(true);
            m_last += answer == kit::MsgAnswer::Yes  ? " yes"
                      : answer == kit::MsgAnswer::No ? " no"
                                                     : " cancel";
            m_saveAnswers.push_back(answer);
            m_expectedAsked.push_back(doc.child->windowTitle().toStdString());
            if (answer == kit::MsgAnswer::Yes)
                closes = saveDoc(doc);
            else
                closes = answer == kit::MsgAnswer::No;
        }
        Form->CloseFile1Click();
        if (closes)
            forget(doc);
    }

    // Exit: every question first, the texts answered Yes saved (those that need a name
    // first), then all windows go; Cancel or a cancelled Save As changes nothing further.
    void shutdown()
    {
        m_last = "exit";
        std::vector<Doc *> toSave;
        bool cancelled = false;
        for (Doc &doc : m_docs) {
            if (!doc.modified)
                continue;
            const kit::MsgAnswer answer = randomAnswer(true);
            m_saveAnswers.push_back(answer);
            m_expectedAsked.push_back(doc.child->windowTitle().toStdString());
            m_last += answer == kit::MsgAnswer::Yes  ? " yes"
                      : answer == kit::MsgAnswer::No ? " no"
                                                     : " cancel";
            if (answer == kit::MsgAnswer::Cancel) {
                cancelled = true;
                break;
            }
            if (answer == kit::MsgAnswer::Yes)
                toSave.push_back(&doc);
        }
        std::stable_partition(toSave.begin(), toSave.end(),
                              [](const Doc *doc) { return doc->untitled; });
        for (Doc *doc : toSave)
            if (!cancelled && !saveDoc(*doc))
                cancelled = true;
        const bool closed = Form->close();
        EXPECT_EQ(closed, !cancelled);
        if (closed)
            newForm();
    }

    // --- The comparison ----------------------------------------------------------------------

    void check()
    {
        EXPECT_EQ(m_asked, m_expectedAsked);
        EXPECT_TRUE(m_saveAnswers.empty() && m_reloadAnswers.empty() && m_saveNames.empty())
            << "questions the program did not ask";
        m_saveAnswers.clear();
        m_reloadAnswers.clear();
        m_saveNames.clear();
        m_asked.clear();
        m_expectedAsked.clear();

        std::map<std::string, std::string> onDisk;
        for (const auto &entry : std::filesystem::directory_iterator(m_work.path()))
            onDisk[entry.path().string()] = readFile(entry.path().string());
        ASSERT_EQ(onDisk, m_disk);

        const std::vector<editor::TMDIChild *> children = Form->Children();
        ASSERT_EQ(children.size(), m_docs.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            Doc &doc = m_docs[i];
            SCOPED_TRACE(kit::extractFileName(doc.file));
            ASSERT_EQ(children[i], doc.child);
            const editor::TTextFileEditor &model = view(doc).Model();
            Paras texts;
            for (int p = 1; p <= model.List().ParaCount(); ++p)
                texts.emplace_back(model.List().GetPara(p)->Text());
            ASSERT_EQ(texts, doc.paras);
            ASSERT_EQ(view(doc).IsModified(), doc.modified);
            ASSERT_EQ(model.List().UndoBuffer().UndoSteps(), static_cast<int>(doc.undo.size()));
            ASSERT_EQ(model.List().UndoBuffer().RedoSteps(), static_cast<int>(doc.redo.size()));
            ASSERT_FALSE(model.HasSelection());
            doc.caret = model.Caret();
        }
    }

    std::mt19937 m_random;
    std::vector<Doc> m_docs; // in the windows' creation order
    std::map<std::string, std::string> m_disk;
    std::vector<std::string> m_named; // files to open
    std::deque<kit::MsgAnswer> m_saveAnswers;
    std::deque<kit::MsgAnswer> m_reloadAnswers;
    std::deque<std::string> m_saveNames;
    std::vector<std::string> m_asked; // captions of the save questions asked
    std::vector<std::string> m_expectedAsked;
    bool m_reloadingEdited = false;
    int m_saveCount = 0;
    int m_diskChanges = 0;
    std::string m_last;
    std::vector<std::string> m_log;
};

constexpr int sessionSteps = 700;

// The suite's seeds, one test each so that they run side by side.
class RandomEditSeed : public RandomEditTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomEditSeed, FilesAndFlagsFollowTheModel) { run(GetParam(), sessionSteps); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditSeed, ::testing::Values(1u, 2u, 3u));

// More seeds on request: KOVAR32_RANDOM_SEEDS sessions from seed KOVAR32_RANDOM_SEED (1).
TEST_F(RandomEditTest, MoreSeedsOnRequest)
{
    const char *count = std::getenv("KOVAR32_RANDOM_SEEDS");
    if (!count)
        GTEST_SKIP() << "set KOVAR32_RANDOM_SEEDS to run more seeds";
    const char *from = std::getenv("KOVAR32_RANDOM_SEED");
    const int first = from ? std::max(1, std::atoi(from)) : 1;
    const int last = first - 1 + std::max(1, std::atoi(count));
    for (int seed = first; seed <= last && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        run(static_cast<unsigned>(seed), sessionSteps);
    }
}

} // namespace
} // namespace kovar
