#pragma once
// The system clipboard's text, as bytes in Windows-1252. The program reaches
// it through gScreen.clipboard (app/screen.h).
#include <string>

namespace qv {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetText(const std::string& text) = 0;
    // "" when the clipboard holds no text.
    virtual std::string GetText() = 0;
};

// A clipboard of this process only: the program without a window system,
// and the tests.
class MemoryClipboard : public Clipboard {
public:
    void Clear() override { text_.clear(); }
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() override { return text_; }

private:
    std::string text_;
};

Clipboard& SilentClipboard();

}  // namespace qv
