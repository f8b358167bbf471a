// The decision of a second instance: beep, tell, ask the program, hand over to the first one.
#include "components/instance/double_inst.h"

#include "components/instance/instance_lock.h"
#include "platform/message_box.h"

namespace kit {

std::string TDoubleInst::infoMessage() const
{
    if (!InfoText.empty())
        return InfoText;
    std::string text = defaultInfo;
    if (SwitchToPrev)
        text += switchInfo;
    return text;
}

bool TDoubleInst::Loaded()
{
    m_duplicate = !m_channel.claim(instanceName(Title));
    if (!m_duplicate)
        return false;
    beep();
    if (ShowInfo)
        messageBox(infoMessage(), "Information", MsgButtons::Ok, MsgIcon::Information);
    bool abortInst = false;
    if (OnDuplicate)
        OnDuplicate(*this, abortInst);
    if (SwitchToPrev) {
        m_channel.activateFirst(Args);
        abortInst = true;
    }
    return abortInst;
}

} // namespace kit
