// The clipboard as the editor sees it: plain text in bytes. The widget layer supplies the
// system's clipboard; tests use the in-memory one.
#pragma once

#include <string>
#include <string_view>

namespace editor {

class TClipboard {
public:
    virtual ~TClipboard() = default;
    virtual bool HasText() const = 0;
    virtual std::string Text() const = 0;
    // Replaces the contents; false when the text could not be placed.
    virtual bool SetText(std::string_view text) = 0;
};

class TMemoryClipboard : public TClipboard {
public:
    bool HasText() const override { return m_has; }
    std::string Text() const override { return m_text; }
    bool SetText(std::string_view text) override
    {
        m_text = text;
        m_has = true;
        return true;
    }

private:
    std::string m_text;
    bool m_has = false;
};

} // namespace editor
