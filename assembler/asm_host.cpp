/*
 * Routes message boxes through the platform's standard-error box and writes problem lines to
 * std::cerr, while progress calls and the beep have empty bodies.
 */
#include "assembler/asm_host.h"

#include "platform/message_box.h"

#include <iostream>

namespace dravik {

void UnwatchedAsmHost::UpdateRunMsg(char, const std::string &) {}

void UnwatchedAsmHost::ErrorBeep() {}

void UnwatchedAsmHost::ShowMessage(const std::string &text)
{
    kit::messageBoxToStderr(
        {text, std::string(asmBoxCaption), kit::MsgButtons::Ok, kit::MsgIcon::Error, 0});
}

void UnwatchedAsmHost::ReportProblem(const std::string &text) { std::cerr << text << "\n"; }

} // namespace dravik
