/*
 * Expands layout XML into a Blueprint of plain nodes and components. compile wraps the text in a
 * Source and hands the root element to expand, which picks by tag how an element is written out
 * and recurses into its children. A Scope travels down with the parameters in force and a link to
 * the scope where the current piece was used, so text is read with the names of the place it was
 * written in. Styles and pieces come from one shared Library, loaded on first need.
 */
#include "engine/assets/assets.h"
#include "engine/scene/blueprint.h"

#include <pugixml.hpp>

#include <list>
#include <map>

namespace qv {
namespace {

using Attribute = Blueprint::Attribute;
using Attributes = std::vector<Attribute>;

// Bounds the nesting of styles and of pieces; a cycle is noticed by passing this limit, not by
// tracking names.
constexpr int maxDepth = 64;

struct Source {
    Source(std::string xml, std::string_view sourceName) : name(sourceName), text(std::move(xml)) {
        const auto result = document.load_buffer(text.data(), text.size());
        if (!result) fail("{}: {}", where(result.offset), result.description());
    }

    std::string where(std::ptrdiff_t offset) const {
        const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
        return fmt::format("{}:{}", name, 1 + std::count(text.begin(), end, '\n'));
    }

    std::string name, text;
    pugi::xml_document document;
};

struct Element {
    // Not owned: the Source must outlive the Elements that point to it.
    const Source* source = nullptr;
    pugi::xml_node xml;

    std::string_view tag() const { return xml.name(); }
    std::string where() const { return source->where(xml.offset_debug()); }
};

// The colours, styles and pieces of every asset labelled "styles" or "ui/pieces".
struct Library {
    Library() {
        for (const char* label : {"styles", "ui/pieces"})
            for (const std::string& address : Assets::withLabel(label)) {
                const Source& source =
                    sources.emplace_back(Assets::read(address), Assets::sourceName(address));
                for (pugi::xml_node xml : source.document.document_element().children()) add({&source, xml});
            }
    }

    void add(Element element) {
        const std::string id = element.xml.attribute("id").value();
        if (element.tag() == "Color") {
            const auto color = Color::parse(element.xml.attribute("value").value());
            if (!color) fail("{}: '{}' has no valid value", element.where(), id);
            return Color::define(id, *color);
        }
        const bool isPiece = element.tag() == "Piece";
        if (!isPiece && element.tag() != "Style") fail("{}: expected Color, Style or Piece", element.where());
        // expand looks for pieces before components, so a piece with a component's name would hide
        // it. Styles and pieces are kept apart, so one of each may share an id.
        if ((isPiece && ComponentType::find(id)) || !(isPiece ? pieces : styles).emplace(id, element).second)
            fail("{}: the name '{}' is taken", element.where(), id);
    }

    // A list, because Elements keep pointers to its entries, which a growing vector would move.
    std::list<Source> sources;
    std::map<std::string, Element, std::less<>> styles, pieces;
};

const Library& library() {
    static const Library shared;
    return shared;
}

// What "$name" and <Slot/> mean at one place in the expansion.
struct Scope {
    Attributes parameters;
    Element use;
    // Null in the layout itself. Otherwise it points to a scope on the caller's stack, which
    // outlives this one.
    const Scope* outer = nullptr;
    int depth = 0;
};

// A line of a shared piece also names where the piece was used, up to the layout that used it.
std::string whereIn(Element element, const Scope& scope) {
    std::string where = element.where();
    for (const Scope* inside = &scope; inside->outer; inside = inside->outer)
        where += fmt::format(", in the {} at {}", inside->use.tag(), inside->use.where());
    return where;
}

const Attribute* findAttribute(const Attributes& attributes, std::string_view name) {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

// Replaces in place, along with the line it came from, so names stay unique and keep the order of
// their first appearance.
void put(Attributes& attributes, const Attribute& attribute) {
    const auto found = std::ranges::find(attributes, attribute.name, &Attribute::name);
    if (found == attributes.end())
        attributes.push_back(attribute);
    else
        *found = attribute;
}

void substitute(Attribute& attribute, const Scope& scope) {
    std::string& text = attribute.value;
    for (size_t start = 0; (start = text.find('$', start)) != text.npos;) {
        // A name ends at the first character that is not a letter or digit: "$i_on" reads the
        // parameter i.
        size_t end = start + 1;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
        const std::string name = text.substr(start + 1, end - start - 1);
        const Attribute* parameter = findAttribute(scope.parameters, name);
        if (!parameter) fail("{}: unknown parameter '${}'", attribute.where, name);
        // An error in a value that was passed in whole belongs to the line that passed it.
        if (end - start == text.size()) attribute.where = parameter->where;
        text.replace(start, end - start, parameter->value);
        // Skips the inserted text, so a "$" inside a value is not expanded again.
        start += parameter->value.size();
    }
}

// The element's own attributes over those of its styles.
Attributes readAttributes(Element element, const Scope& scope, int styleDepth = 0) {
    Attributes own, all;
    const std::string where = whereIn(element, scope);
    for (pugi::xml_attribute xml : element.xml.attributes())
        substitute(own.emplace_back(Attribute{xml.name(), xml.value(), where}), scope);
    if (const Attribute* styles = findAttribute(own, "style")) {
        // Later styles win over earlier ones: with "big red", a field set in both comes from red.
        for (std::string_view id : splitWords(styles->value)) {
            const auto style = library().styles.find(id);
            if (style == library().styles.end()) fail("{}: unknown style '{}'", styles->where, id);
            if (styleDepth > maxDepth) fail("{}: the style '{}' includes itself", where, id);
            // A style is read with an empty scope, so it can name other styles but no parameters.
            for (const Attribute& attribute : readAttributes(style->second, {}, styleDepth + 1))
                put(all, attribute);
        }
    }
    for (const Attribute& attribute : own)
        if (attribute.name != "style" && attribute.name != "id" && attribute.name != "address" &&
            attribute.name != "labels")
            put(all, attribute);
    return all;
}

void expand(Element element, const Scope& scope, Blueprint& parent);

void expandChildren(Element element, const Scope& scope, Blueprint& parent) {
    for (pugi::xml_node xml : element.xml.children()) expand({element.source, xml}, scope, parent);
}

void expandRepeat(Element element, const Scope& scope, Blueprint& parent) {
    const Attributes attributes = readAttributes(element, scope);
    const Attribute* count = findAttribute(attributes, "count");
    const auto times = count ? parseInt(count->value) : std::nullopt;
    if (!times || *times > 1000) fail("{}: Repeat needs a count of at most 1000", whereIn(element, scope));
    for (int i = 0; i < *times; ++i) {
        Scope inner = scope;
        // With a count of 3, i runs 0, 1, 2 and n runs 1, 2, 3. A Repeat inside another hides the
        // outer values. The rest of the scope is copied, so a Slot in here still finds its use.
        put(inner.parameters, {"i", std::to_string(i), count->where});
        put(inner.parameters, {"n", std::to_string(i + 1), count->where});
        expandChildren(element, inner, parent);
    }
}

// An attribute that is not a parameter goes to the piece's root node, or to the root's component that has it.
void passToRoot(const Attribute& attribute, Blueprint& root) {
    if (isNodeAttribute(attribute.name)) return put(root.attributes, attribute);
    for (Blueprint::Part& part : root.parts)
        if (part.type->fields().find(attribute.name)) return put(part.fields, attribute);
    fail("{}: unknown field '{}'", attribute.where, attribute.name);
}

void expandPiece(Element use, Element piece, const Scope& scope, Blueprint& parent) {
    if (scope.depth > maxDepth) fail("{}: the piece '{}' includes itself", use.where(), use.tag());
    // The piece's own attributes are its parameters with their default values, read without a
    // scope. The place of use overrides those; whatever else it gives goes to the root.
    Scope inner{readAttributes(piece, {}), use, &scope, scope.depth + 1};
    Attributes rest;
    for (const Attribute& attribute : readAttributes(use, scope))
        put(findAttribute(inner.parameters, attribute.name) ? inner.parameters : rest, attribute);

    const size_t before = parent.children.size();
    expandChildren(piece, inner, parent);
    if (parent.children.size() != before + 1)
        fail("{}: a piece holds exactly one node", whereIn(piece, inner));
    // Refers into parent.children, so nothing may be added there until its last use below.
    Blueprint& root = parent.children.back();
    // Components given at the place of use join the root; nodes go to the Slot, if there is one.
    Blueprint given;
    expandChildren(use, scope, given);
    // Comes before the given components join, so that these attributes reach only components of
    // the piece itself.
    for (const Attribute& attribute : rest) passToRoot(attribute, root);
    root.parts.insert(root.parts.end(), given.parts.begin(), given.parts.end());
    // With a Slot at any depth in the piece, placing the nodes is expandSlot's work, and adding
    // them here would repeat them.
    if (!piece.xml.find_node([](pugi::xml_node xml) { return std::string_view(xml.name()) == "Slot"; }))
        root.children.insert(root.children.end(), given.children.begin(), given.children.end());
}

void expandSlot(Element slot, const Scope& scope, Blueprint& parent) {
    if (!scope.outer) fail("{}: Slot belongs in a piece", whereIn(slot, scope));
    Blueprint given;
    // Read in the scope of the use, so "$name" means what it means there. Only the nodes are
    // taken, because expandPiece adds the components to the root. With several Slots, each gets
    // its own copy.
    expandChildren(scope.use, *scope.outer, given);
    parent.children.insert(parent.children.end(), given.children.begin(), given.children.end());
}

void expandNodeOrComponent(Element element, const Scope& scope, Blueprint& parent) {
    const ComponentType* type = ComponentType::find(element.tag());
    if (!type && element.tag() != "Node")
        fail("{}: unknown component '{}'", whereIn(element, scope), element.tag());
    const Attributes attributes = readAttributes(element, scope);
    // A component with a name gets a node of its own; without one it joins the node around it, and
    // then an attribute such as pos is refused unless the component has that field.
    const bool makesNode = !type || findAttribute(attributes, "name");
    Blueprint& target = makesNode ? parent.children.emplace_back() : parent;
    if (type) target.parts.push_back({type, {}});
    for (const Attribute& attribute : attributes) {
        if (makesNode && isNodeAttribute(attribute.name))
            target.attributes.push_back(attribute);
        else if (type && (attribute.name == "enabled" || type->fields().find(attribute.name)))
            target.parts.back().fields.push_back(attribute);
        else
            fail("{}: {} has no field '{}'", attribute.where, element.tag(), attribute.name);
    }
    // Last, because an unnamed component among the children adds to target.parts, and parts.back()
    // above would then be another one.
    expandChildren(element, scope, target);
}

void expand(Element element, const Scope& scope, Blueprint& parent) {
    const std::string_view tag = element.tag();
    if (tag == "Repeat") return expandRepeat(element, scope, parent);
    if (tag == "Slot") return expandSlot(element, scope, parent);
    if (tag == "If") {
        const Attributes attributes = readAttributes(element, scope);
        const Attribute* value = findAttribute(attributes, "value");
        // Only a missing value, an empty one and "false" count as false; "0" is true.
        if (value && !value->value.empty() && value->value != "false") expandChildren(element, scope, parent);
        return;
    }
    if (const auto piece = library().pieces.find(tag); piece != library().pieces.end())
        return expandPiece(element, piece->second, scope, parent);
    expandNodeOrComponent(element, scope, parent);
}

} // namespace

Blueprint Blueprint::compile(std::string_view xml, std::string_view sourceName) {
    const Source source{std::string(xml), sourceName};
    // Acts as the parent, so that the root goes through expand like other elements. An unnamed
    // component would join the holder and leave it without a child, hence the check below.
    Blueprint holder;
    expand({&source, source.document.document_element()}, {}, holder);
    if (holder.children.size() != 1) fail("{}:1: the root element needs a name", sourceName);
    return std::move(holder.children.front());
}

const Blueprint& Blueprint::at(std::string_view address) {
    static std::map<std::string, Blueprint, std::less<>> compiled;
    auto found = compiled.find(address);
    // Map entries never move, so the returned reference stays valid while others are added. A
    // failed compile throws before an entry is made, and the next call tries again.
    if (found == compiled.end())
        found = compiled.emplace(address, compile(Assets::read(address), Assets::sourceName(address))).first;
    return found->second;
}

} // namespace qv
