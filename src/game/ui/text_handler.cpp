/*
 * Rebuilds the label from prefix, cached text and suffix whenever one of them is set. setRawText
 * bypasses the cache, so the next SetText, SetPrefix or SetSuffix overwrites what it wrote.
 */
#include "game/ui/text_handler.h"

#include "engine/ui/text.h"
#include "game/tables/localize.h"

namespace qv {

REGISTER_COMPONENT(TextHandler)

namespace {

std::string resolve(const std::string& value, bool isKey) {
    return isKey && !value.empty() ? localize(value) : value;
}

} // namespace

void TextHandler::SetText(std::string text) {
    cachedString = std::move(text);
    setRawText(resolve(prefix, isPrefixKey) + cachedString + resolve(suffix, isSuffixKey));
}

void TextHandler::SetPrefix(std::string text, bool isKey) {
    prefix = std::move(text);
    isPrefixKey = isKey;
    // The argument is a copy, so SetText does not move the member into itself.
    SetText(cachedString);
}

void TextHandler::SetSuffix(std::string text, bool isKey) {
    suffix = std::move(text);
    isSuffixKey = isKey;
    SetText(cachedString);
}

const std::string& TextHandler::rawText() const {
    return label().value();
}

void TextHandler::setRawText(std::string_view text) {
    label().setText(text);
}

Text& TextHandler::label() const {
    return tmp ? *tmp : node().require<Text>();
}

} // namespace qv
