#pragma once

#include "engine/scene/component.h"

namespace qv {

class Text;

// Writes a text between a prefix and a suffix, each plain or a text key.
class TextHandler final : public Component {
public:
    const std::string& text() const { return cachedString; }
    void SetText(std::string text);
    void SetPrefix(std::string text, bool isKey);
    void SetSuffix(std::string text, bool isKey);

    // The label's whole text.
    const std::string& rawText() const;
    void setRawText(std::string_view text);

private:
    Text& label() const;

    // The node's own, unless the layout says.
    Ref<Text> tmp;
    std::string prefix, suffix;
    bool isPrefixKey = false, isSuffixKey = false;
    FIELDS(tmp, prefix, suffix, isPrefixKey, isSuffixKey)

    std::string cachedString;
};

} // namespace qv
