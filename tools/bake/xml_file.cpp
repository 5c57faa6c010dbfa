/*
 * Parses a source and puts the file and line in front of each complaint about it.
 */
#include "bake/xml_file.h"

#include "base/log.h"
#include "base/parse.h"

#include <algorithm>
#include <sstream>

namespace qv::bake {

XmlFile::XmlFile(const Source& source) : name_(source.name()), text_(readFile(source.path)) {
    // load_buffer parses a copy, so text_ stays as it was read and placeAt can count its line
    // breaks.
    const pugi::xml_parse_result result = document_.load_buffer(text_.data(), text_.size());
    if (!result) fail("{}: {}", placeAt(result.offset), result.description());
}

void XmlFile::reject(pugi::xml_node node, std::string_view problem) const {
    fail("{}: {}", place(node), problem);
}

std::vector<float> XmlFile::numbers(pugi::xml_node node, pugi::xml_attribute attribute,
                                    std::size_t count) const {
    const auto words = splitWords(attribute.value());
    std::vector<float> values;
    // Words that are no number are dropped, so both counts are compared below: "1 x 2" has two
    // values but three words.
    for (std::string_view word : words)
        if (const auto value = parseFloat(word)) values.push_back(*value);
    if (words.size() != count || values.size() != count)
        reject(node, fmt::format("{}=\"{}\" should be {}", attribute.name(), attribute.value(),
                                 count == 1 ? "a number" : fmt::format("{} numbers", count)));
    return values;
}

std::string XmlFile::placeAt(std::ptrdiff_t offset) const {
    const auto end = text_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text_));
    return fmt::format("{}:{}", name_, 1 + std::count(text_.begin(), end, '\n'));
}

std::string toText(pugi::xml_node node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return std::move(text).str();
}

} // namespace qv::bake
