#pragma once

#include "bake/files.h"

#include <pugixml.hpp>

namespace qv::bake {

// A parsed source that can say where each of its elements stands.
class XmlFile {
public:
    explicit XmlFile(const Source& source);

    pugi::xml_node root() const { return document_.document_element(); }
    // "assets/art/ui/icons.svg:12"
    std::string place(pugi::xml_node node) const { return placeAt(node.offset_debug()); }
    [[noreturn]] void reject(pugi::xml_node node, std::string_view problem) const;
    // The attribute's value as exactly `count` numbers.
    std::vector<float> numbers(pugi::xml_node node, pugi::xml_attribute attribute, std::size_t count) const;

private:
    std::string placeAt(std::ptrdiff_t offset) const;

    std::string name_, text_;
    pugi::xml_document document_;
};

std::string toText(pugi::xml_node node);

} // namespace qv::bake
