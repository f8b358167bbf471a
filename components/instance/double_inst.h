// TDoubleInst keeps a program to one running instance per user. Loaded() claims the guard;
// when another instance holds it, this one beeps, tells the user (ShowInfo), asks OnDuplicate,
// and with SwitchToPrev asks the first instance to come to the front (handing it this
// instance's arguments) and decides to end. The caller ends the program when Loaded() returns
// true, before its main window does any start-up work.
// The guard itself (lock and message to the first instance) lies behind InstanceChannel; the
// Qt program uses LocalInstanceChannel (qt/local_instance_channel.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

class InstanceChannel {
public:
    virtual ~InstanceChannel() = default;
    // True when this process is now the first instance of name.
    virtual bool claim(const std::string &name) = 0;
    // Asks the first instance to come to the front, handing it the arguments; false when it
    // could not be reached.
    virtual bool activateFirst(const std::vector<std::string> &args) = 0;
};

class TDoubleInst {
public:
    using TDuplicate = std::function<void(TDoubleInst &sender, bool &AbortInst)>;

    static constexpr const char *defaultInfo = "This Application is already running!";
    static constexpr const char *switchInfo = "\rSwitch to\tfirst Instance";

    explicit TDoubleInst(InstanceChannel &channel) : m_channel(channel) {}

    bool SwitchToPrev = false; // bring the first instance to the front and end this one
    std::string InfoText;      // the message; empty: the built-in one
    bool ShowInfo = false;     // show the message
    TDuplicate OnDuplicate;    // lets the program decide whether this instance ends

    // The application title the guard's name comes from (see instanceName()).
    std::string Title = "Kovar32";
    // The arguments handed to the first instance (the program's command line without argv[0]).
    std::vector<std::string> Args;

    // Claims the guard; true when this instance is a duplicate that is to end.
    bool Loaded();
    // Whether the last Loaded() found another instance.
    bool duplicate() const { return m_duplicate; }

    // The message ShowInfo shows: InfoText, or the built-in text with the switch line.
    std::string infoMessage() const;

private:
    InstanceChannel &m_channel;
    bool m_duplicate = false;
};

} // namespace kit
