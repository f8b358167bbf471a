// The single-instance guard: its name, the lock, the activation message, the decision of a
// second instance, and a first and a second instance talking over the local socket.
#include "components/instance/activation_message.h"
#include "components/instance/double_inst.h"
#include "components/instance/instance_lock.h"
#include "components/instance/qt/local_instance_channel.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace kit {
namespace {

// Creates the QApplication on the first call and hands the same one back afterwards, since Qt
// allows one per process. Qt keeps references to argc and argv for the application's lifetime, so
// they are static and not locals.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "instance_test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = QApplication::instance()
                                        ? static_cast<QApplication *>(QApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

std::string tempDir()
{
    // mkdtemp writes the generated name over the six X characters, so it needs a writable buffer
    // and not a literal. The slash appended to the result matters: the lock path is the directory
    // and the file name simply joined.
    std::string pattern = (std::filesystem::temp_directory_path() / "instXXXXXX").string();
    return std::string(::mkdtemp(pattern.data())) + "/";
}

// A backslash, a colon and a slash all count as separators, and a blank becomes an underscore.
// Where nothing usable is left, as with an empty title, ".." or "dir\", the name falls back to
// Kovar32.
TEST(InstanceName, IsTheTitleAfterItsLastSeparator)
{
    const struct {
        const char *title, *name;
    } cases[] = {{"C:\\Prog\\Kovar32", "Kovar32"},
                 {"a:b", "b"},
                 {"x/y/Kovar32", "Kovar32"},
                 {"my app", "my_app"},
                 {"", "Kovar32"},
                 {"..", "Kovar32"},
                 {"dir\\", "Kovar32"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(instanceName(c.title), c.name);
    }
}

// Both locks live in one process and must still exclude each other. Plain POSIX record locks would
// not do that, because they belong to the process and not to the object.
TEST(InstanceLock, OnlyOneHolderUntilItLetsGo)
{
    const std::string dir = tempDir();
    InstanceLock first("Kovar32", dir);
    InstanceLock second("Kovar32", dir);
    InstanceLock other("Lumex32", dir);
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(first.claim()); // held already
    EXPECT_FALSE(second.claim());
    // A different name in the same directory is a different lock, so Lumex32 is free while Kovar32
    // is held.
    EXPECT_TRUE(other.claim());
    first.release();
    // The object that was refused before can claim again once the holder has let go; no new object
    // is needed.
    EXPECT_TRUE(second.claim());
    EXPECT_EQ(first.lockPath(), dir + "Kovar32.lock");
}

TEST(InstanceLock, AnotherProcessSeesTheLockHeld)
{
    const std::string dir = tempDir();
    InstanceLock first("Kovar32", dir);
    ASSERT_TRUE(first.claim());
    // Forks a child that tries the claim with its own lock object and reports through its exit
    // code: 1 for claimed, 0 for refused. The child leaves with _exit, so it runs neither the
    // destructors copied from the parent nor the rest of the test program.
    const auto childClaims = [&dir] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            InstanceLock second("Kovar32", dir);
            ::_exit(second.claim() ? 1 : 0);
        }
        int status = -1;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal also yields false. The second call, which must yield true,
        // shows that the false of the first one was a real refusal.
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    };
    EXPECT_FALSE(childClaims());
    first.release();
    EXPECT_TRUE(childClaims());
}

// The two answers differ here: claim() says whether the program may go on, held() whether a lock
// is really owned. A directory that cannot be used must not keep the program from starting.
TEST(InstanceLock, AnUnopenableLockLetsTheProgramRun)
{
    InstanceLock lock("Kovar32", "/nonexistent-dir-for-the-lock/");
    EXPECT_TRUE(lock.claim());
    EXPECT_FALSE(lock.held());
}

TEST(ActivationMessage, CarriesTheArgumentsAndRefusesAnythingElse)
{
    // Covers no arguments at all, an empty argument between others and one with a blank. Each must
    // come back as its own element, so neither blanks nor empty strings may act as separators.
    const std::vector<std::vector<std::string>> argLists = {
        {}, {"a.pas"}, {"-x", "", "/home/u/with blank.prj"}};
    for (const auto &args : argLists) {
        const auto decoded = decodeActivation(encodeActivation(args));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, args);
    }
    // In order: nothing, the verb without its line end, a wrong verb, an argument without its
    // closing zero byte, and a message that is well formed but longer than maxActivationBytes.
    const std::string bad[] = {"", "activate", "raise\n", std::string("activate\nabc"),
                               "activate\n" + std::string(maxActivationBytes, 'x') + '\0'};
    for (const std::string &bytes : bad)
        EXPECT_FALSE(decodeActivation(bytes).has_value()) << bytes.substr(0, 20);
    const std::vector<std::string> tooMany(maxActivationArgs + 1, "a");
    EXPECT_FALSE(decodeActivation(encodeActivation(tooMany)).has_value());
}

// Stands in for the real channel: `first` decides every claim, whatever the name, and
// activateFirst always reports success while it counts the calls and keeps the arguments.
struct FakeChannel : InstanceChannel {
    bool first = true;
    int activations = 0;
    std::vector<std::string> handed;
    bool claim(const std::string &) override { return first; }
    bool activateFirst(const std::vector<std::string> &args) override
    {
        ++activations;
        handed = args;
        return true;
    }
};

// Routes message boxes and beeps into this object for its lifetime. The handlers capture `this`,
// so the object has to stay where it was built, and the destructor must put the old handlers back
// before the counters are gone.
struct GuardCapture {
    int beeps = 0;
    std::vector<std::string> boxes;
    MessageBoxHandler oldBox;
    BeepHandler oldBeep;
    GuardCapture()
    {
        oldBox = setMessageBoxHandler([this](const MessageBoxRequest &r) {
            boxes.push_back(r.text);
            return MsgAnswer::Ok;
        });
        oldBeep = setBeepHandler([this] { ++beeps; });
    }
    ~GuardCapture()
    {
        setMessageBoxHandler(oldBox);
        setBeepHandler(oldBeep);
    }
};

// Loaded() returns true when the program should end, which happens if SwitchToPrev is set or the
// handler sets abort. ShowInfo alone shows the box and lets the start go on.
TEST(DoubleInst, ASecondStartDecidesByItsSettings)
{
    const struct {
        const char *name;
        bool switchToPrev, showInfo, handlerAborts;
        const char *infoText;
        bool ends;
        const char *message; // nullptr: no box
    } cases[] = {
        {"both flags", true, true, false, "", true,
         "This Application is already running!\rSwitch to\tfirst Instance"},
        {"info only", false, true, false, "", false, "This Application is already running!"},
        {"own text", true, true, false, "Already here", true, "Already here"},
        {"silent", false, false, false, "", false, nullptr},
        {"handler ends", false, false, true, "", true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GuardCapture capture;
        FakeChannel channel;
        channel.first = false;
        TDoubleInst guard(channel);
        guard.SwitchToPrev = c.switchToPrev;
        guard.ShowInfo = c.showInfo;
        guard.InfoText = c.infoText;
        guard.Args = {"one.pas"};
        int asked = 0;
        guard.OnDuplicate = [&](TDoubleInst &, bool &abort) {
            ++asked;
            // The flag arrives false even in the rows where SwitchToPrev will end the program
            // anyway, so the handler cannot read that decision from it.
            EXPECT_FALSE(abort);
            abort = c.handlerAborts;
        };
        EXPECT_EQ(guard.Loaded(), c.ends);
        EXPECT_TRUE(guard.duplicate());
        EXPECT_EQ(capture.beeps, 1);
        EXPECT_EQ(asked, 1);
        // This has to be an ASSERT, because boxes[0] is read below and would be out of range if no
        // box had come.
        ASSERT_EQ(capture.boxes.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(capture.boxes[0], c.message);
        }
        // Waking the first instance depends on SwitchToPrev alone: in the row "handler ends" the
        // program quits without activating anyone.
        EXPECT_EQ(channel.activations, c.switchToPrev ? 1 : 0);
        if (c.switchToPrev) {
            EXPECT_EQ(channel.handed, std::vector<std::string>{"one.pas"});
        }
    }
}

TEST(DoubleInst, TheFirstInstanceGoesOnQuietly)
{
    GuardCapture capture;
    FakeChannel channel;
    TDoubleInst guard(channel);
    // Both settings are on, so the silence checked below can come only from the successful claim.
    guard.SwitchToPrev = guard.ShowInfo = true;
    EXPECT_FALSE(guard.Loaded());
    EXPECT_FALSE(guard.duplicate());
    EXPECT_EQ(capture.beeps, 0);
    EXPECT_TRUE(capture.boxes.empty());
    EXPECT_EQ(channel.activations, 0);
}

TEST(LocalInstanceChannel, ASecondInstanceWakesTheFirstWithItsArguments)
{
    app();
    const std::string dir = tempDir();
    std::vector<std::string> received;
    int requests = 0;
    {
        // The inner block ends the first instance before `next` starts. `received` and `requests`
        // are declared outside it because the connected lambda writes to them for as long as
        // `first` lives.
        LocalInstanceChannel first(dir);
        ASSERT_TRUE(first.claim("Kovar32"));
        ASSERT_TRUE(first.listening());
        QObject::connect(&first, &LocalInstanceChannel::activationRequested,
                         [&](const std::vector<std::string> &args) {
                             ++requests;
                             received = args;
                         });
        GuardCapture capture;
        LocalInstanceChannel secondChannel(dir);
        TDoubleInst second(secondChannel);
        second.SwitchToPrev = second.ShowInfo = true;
        second.Args = {"/tmp/a b.pas", "-x"};
        EXPECT_TRUE(second.Loaded());
        // Both instances share this thread, so the event loop has to run for the first one to
        // handle the request. qWaitFor does that and gives up after three seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 3000));
        EXPECT_EQ(received, second.Args);
    }
    // The first instance has ended (its lock went with it): the next start is a first one.
    LocalInstanceChannel next(dir);
    EXPECT_TRUE(next.claim("Kovar32"));
    // Claiming is not enough for a new first instance; it must also be able to listen where the
    // previous one did.
    EXPECT_TRUE(next.listening());
}

TEST(LocalInstanceChannel, RaisingRestoresAMinimisedWindow)
{
    app();
    QWidget window;
    window.showMinimized();
    raiseWindow(window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace kit
