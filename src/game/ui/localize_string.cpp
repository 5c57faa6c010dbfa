/*
 * Writes a key's text into the label and lists each component from creation to destruction, since
 * the shared list holds raw pointers.
 */
#include "game/ui/localize_string.h"

#include "engine/ui/text.h"

namespace qv {

REGISTER_COMPONENT(LocalizeString)

void LocalizeString::RefreshText() {
    const std::string text = keyLocalize.text();
    // The "empty!!" prefix counts as missing too.
    if (!text.empty() && !text.starts_with("empty!!")) SetText(text);
}

void LocalizeString::SetText(std::string_view text) {
    if (auto* label = node().get<Text>()) label->setText(text);
}

void LocalizeString::onCreate() {
    Localizelist.push_back(this);
    RefreshText();
}

void LocalizeString::onDestroy() {
    std::erase(Localizelist, this);
}

} // namespace qv
