/*
 * Turns a compiled Blueprint into live nodes and components in two passes. The first creates an
 * inactive root, adds its descendants depth first and attaches each component, noting it in a
 * list. The second walks that list and sets the components' fields from their text. A failure on
 * the way destroys the root, so the parent keeps either the whole tree or none of it.
 */
#include "engine/scene/blueprint.h"

namespace qv {
namespace {

struct Anchor {
    Vec2 min{0.5f}, max{0.5f};
};

// Words such as "top left", "fill" or "bottom fill-x", or numbers: "x y" or "minX minY maxX maxY".
void parseField(Anchor& anchor, std::string_view text, FieldContext& context) {
    const auto words = splitWords(text);
    if (!words.empty() && parseFloat(words.front())) {
        Insets numbers;
        parseField(numbers, text, context);
        anchor = {{numbers.left, numbers.top}, {numbers.right, numbers.bottom}};
        return;
    }
    // Words apply in order and a later one wins on its axis; an axis that no word sets keeps its
    // 0.5. "top left" gives the point (0, 1), "left" alone (0, 0.5).
    for (std::string_view word : words) {
        if (word == "left" || word == "right")
            anchor.min.x = anchor.max.x = word == "right";
        else if (word == "bottom" || word == "top")
            anchor.min.y = anchor.max.y = word == "top";
        else if (word != "center" && word != "fill" && word != "fill-x" && word != "fill-y")
            fail("'{}' is not an anchor", word);
        if (word == "fill" || word == "fill-x") anchor.min.x = 0, anchor.max.x = 1;
        if (word == "fill" || word == "fill-y") anchor.min.y = 0, anchor.max.y = 1;
    }
}

struct NodeAttributes {
    std::string name = "Node";
    bool active = true;
    Vec2 pos{0}, size{0}, scale{1};
    float rotation = 0;
    Anchor anchor;
    std::optional<Vec2> pivot;
    Insets margin;
    // A member can be set from a layout only if it is listed here; isNodeAttribute answers from
    // the same table.
    FIELDS(name, active, pos, size, scale, rotation, anchor, pivot, margin)

    void applyTo(Node& node) const {
        node.setAnchors(anchor.min, anchor.max);
        // With no pivot given, the middle of the anchors is used, (0, 1) for "top left". Set
        // before the loop below, which reads it back.
        node.setPivot(pivot.value_or((anchor.min + anchor.max) * 0.5f));
        Vec2 position = pos, sizeDelta = size;
        const Rect inner = margin.shrink({});
        for (int axis : {0, 1}) {
            // Where the anchors differ the node stretches: its size on that axis comes from the
            // margin, and `size` is ignored. Elsewhere the margin is.
            if (anchor.min[axis] == anchor.max[axis]) continue;
            sizeDelta[axis] = inner.size()[axis];
            position[axis] += inner.at(node.pivot())[axis];
        }
        node.setSizeDelta(sizeDelta);
        node.setPosition(position);
        node.setRotation(rotation);
        node.setScale(scale);
    }
};

template <class Action>
void locating(const Blueprint::Attribute& attribute, Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        fail("{}: {}", attribute.where, error.what());
    }
}

NodeAttributes readNode(const Blueprint& blueprint) {
    NodeAttributes node;
    for (const auto& attribute : blueprint.attributes)
        locating(attribute,
                 [&] { fieldsOf<NodeAttributes>().assign(&node, attribute.name, attribute.value); });
    return node;
}

struct Unbound {
    Component* component;
    const Blueprint::Part* part;
};

void fill(Node& node, const Blueprint& blueprint, std::vector<Unbound>& unbound) {
    for (const auto& part : blueprint.parts) unbound.push_back({&node.attach(part.type->make()), &part});
    for (const Blueprint& child : blueprint.children) {
        const NodeAttributes attributes = readNode(child);
        Node& made = node.addChild(attributes.name, attributes.active);
        attributes.applyTo(made);
        fill(made, child, unbound);
    }
}

void bind(const Unbound& unbound, Node& root) {
    LayoutContext context;
    context.node = &unbound.component->node();
    context.root = &root;
    // The field table needs the address of the whole object, which may differ from that of its
    // Component base.
    void* object = dynamic_cast<void*>(unbound.component);
    for (const auto& field : unbound.part->fields) {
        locating(field, [&] {
            // `enabled` belongs to Component itself, so it is set here and not through the type's
            // own table.
            if (field.name != "enabled")
                return unbound.part->type->fields().assign(object, field.name, field.value, context);
            bool enabled = true;
            parseField(enabled, field.value, context);
            unbound.component->setEnabled(enabled);
        });
    }
}

} // namespace

bool isNodeAttribute(std::string_view name) {
    return fieldsOf<NodeAttributes>().find(name);
}

bool Blueprint::startsActive() const {
    return readNode(*this).active;
}

// Fields are set last, when every node that one could name exists.
Node& Blueprint::build(Node& parent) const {
    // Read before the node is added, so that a bad attribute here leaves nothing to undo.
    const NodeAttributes own = readNode(*this);
    // Inactive whatever the layout says, so that no hook runs on fields that are not set yet;
    // startsActive tells what the layout asked for.
    Node& root = parent.addChild(own.name, false);
    try {
        own.applyTo(root);
        std::vector<Unbound> unbound;
        fill(root, *this, unbound);
        for (const Unbound& component : unbound) bind(component, root);
    } catch (...) {
        root.destroy();
        throw;
    }
    return root;
}

} // namespace qv
