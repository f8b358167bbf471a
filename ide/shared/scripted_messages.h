// A MessageHost that answers from a script and records what it was told: the area tests' fake
// main windows build on it. Each box's text and buttons are kept; the answer is the next one
// of `answers`, or the box's default answer when none is left. Beeps are counted.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ide/shared/message_host.h"

namespace kovar::test {

class ScriptedMessages : public virtual MessageHost {
public:
    kit::MsgAnswer ShowMessage(const kit::MessageBoxRequest &box) override
    {
        texts.push_back(box.text);
        buttons.push_back(box.buttons);
        if (answers.empty())
            return kit::defaultAnswer(box);
        const kit::MsgAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Beep() override { ++beeps; }
    // Forgets what was told and the answers left: a test's boxes from here on.
    ScriptedMessages &Restart()
    {
        answers.clear();
        texts.clear();
        buttons.clear();
        beeps = 0;
        return *this;
    }

    std::deque<kit::MsgAnswer> answers;
    std::vector<std::string> texts;
    std::vector<kit::MsgButtons> buttons;
    int beeps = 0;
};

} // namespace kovar::test
