// The system clipboard as the editor model sees it: plain text, decoded from and encoded to
// Windows-1252 bytes. Paragraphs are separated by LF on the clipboard (the local custom);
// the model's CR LF is turned into LF when copying, and pasting takes LF and CR LF alike.
#pragma once

#include "editor/model/clipboard.h"

namespace editor {

class TQtClipboard : public TClipboard {
public:
    bool HasText() const override;
    std::string Text() const override;
    bool SetText(std::string_view text) override;
};

// The one instance every editor control uses unless it is given another.
TQtClipboard &SystemClipboard();

} // namespace editor
