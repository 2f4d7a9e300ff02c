#pragma once
// The system clipboard through Qt; bytes in Windows-1252 on our side.
#include "platform/clipboard.h"

namespace qv {

class QtClipboard : public Clipboard {
public:
    void Clear() override;
    void SetText(const std::string& text) override;
    std::string GetText() override;
};

}  // namespace qv
