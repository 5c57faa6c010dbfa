/*
 * Parses XML into a tree of plain elements that no longer depend on the parser or the source text.
 * Each element carries its file and line, which assignTo and failUnknown put in front of their
 * errors.
 */
#include "game/boot/config_element.h"

#include "engine/assets/assets.h"

#include <pugixml.hpp>

#include <algorithm>

namespace qv {
namespace {

struct Source {
    std::string_view xml;
    std::string_view name;

    std::string at(std::ptrdiff_t offset) const {
        return fmt::format("{}:{}", name, std::ranges::count(xml.substr(0, offset), '\n') + 1);
    }
};

ConfigElement convert(pugi::xml_node node, const Source& source) {
    ConfigElement element{node.name(), source.at(node.offset_debug())};
    for (pugi::xml_attribute attribute : node.attributes())
        element.attributes.emplace_back(attribute.name(), attribute.value());
    // Only child elements are kept; text and comments between them are dropped.
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) element.children.push_back(convert(child, source));
    return element;
}

} // namespace

ConfigElement ConfigElement::load(std::string_view address) {
    // Temporaries passed here live until parse returns, and by then convert has copied what it
    // keeps into strings.
    return parse(Assets::read(address), Assets::sourceName(address));
}

ConfigElement ConfigElement::parse(std::string_view xml, std::string_view sourceName) {
    const Source source{xml, sourceName};
    pugi::xml_document document;
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result)
        fail("{}: {}", source.at(result.offset), result.description());
    // Removed before the conversion, so that bind does not take it for a field of the root's
    // object.
    document.document_element().remove_attribute("address");
    return convert(document.document_element(), source);
}

void ConfigElement::failUnknown() const {
    fail("{}: unknown element <{}>", where, name);
}

void ConfigElement::assignTo(void* object, const FieldTable& fields) const {
    try {
        for (const auto& [field, text] : attributes) fields.assign(object, field, text);
    } catch (const Error& error) {
        fail("{}: {}", where, error.what());
    }
}

} // namespace qv
