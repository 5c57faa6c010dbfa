#pragma once

#include "engine/scene/component.h"

namespace qv {

// A layout with its pieces, styles and repeats written out: what is left is nodes and components.
struct Blueprint {
    struct Attribute {
        std::string name, value;
        // "assets/ui/popup/popup_gun.xml:12"
        std::string where;
    };
    struct Part {
        const ComponentType* type;
        std::vector<Attribute> fields;
    };

    std::vector<Attribute> attributes;
    std::vector<Part> parts;
    std::vector<Blueprint> children;

    // Compiled on first use and kept.
    static const Blueprint& at(std::string_view address);
    static Blueprint compile(std::string_view xml, std::string_view sourceName);

    Node& build(Node& parent) const;
    bool startsActive() const;
};

// The attributes that describe a node and not one of its components.
bool isNodeAttribute(std::string_view name);

} // namespace qv
