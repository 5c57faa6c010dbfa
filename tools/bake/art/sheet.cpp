/*
 * Cuts an SVG sheet into sprites that can each be rendered as a document of their own. readSheet
 * takes what the sprites share from the root once, then turns the root's direct svg children into
 * SpriteSource values in document order. Reading edits the loaded tree as it goes: a sprite loses
 * its position, and one that asks for a closeup gets an altered copy beside it, which passes
 * through the same steps.
 */
#include "bake/art/sheet.h"

#include "bake/xml_file.h"
#include "base/log.h"
#include "engine/assets/baked_files.h"

#include <cmath>

namespace qv::bake {
namespace {

bool isSprite(pugi::xml_node node) {
    return std::string_view(node.name()) == "svg";
}

// The root's attributes carry over, since sprites inherit its presentation; its own box does not.
std::string preambleOf(pugi::xml_node root) {
    pugi::xml_document document;
    pugi::xml_node copy = document.append_child("svg");
    for (pugi::xml_attribute attribute : root.attributes()) copy.append_copy(attribute);
    for (const char* name : {"width", "height", "viewBox"}) copy.remove_attribute(name);
    pugi::xml_node definitions = copy.append_child("defs");
    // Inside defs nothing is drawn by itself, so a loose shape in the sheet shows only in a sprite
    // that refers to it, while styles and gradients still work.
    for (pugi::xml_node child : root.children())
        if (!isSprite(child)) definitions.append_copy(child);
    std::string text = toText(copy);
    // Cutting the closing tag leaves the root open for document() to go on from. The defs child is
    // appended even when it stays empty, because a root without children would be written without
    // a closing tag to find.
    text.resize(text.rfind("</svg>"));
    return text;
}

// The sprite's own attribute wins even when it is empty, which is how a closeup twin switches off
// a sheet-wide data-closeup.
pugi::xml_attribute setting(pugi::xml_node sprite, const char* name) {
    const pugi::xml_attribute own = sprite.attribute(name);
    return own ? own : sprite.parent().attribute(name);
}

void readSize(const XmlFile& xml, pugi::xml_node node, SpriteSource& sprite) {
    if (!node.attribute("width") || !node.attribute("height"))
        xml.reject(node, "a sprite needs a width and a height");
    sprite.width = xml.numbers(node, node.attribute("width"), 1)[0];
    sprite.height = xml.numbers(node, node.attribute("height"), 1)[0];
    const auto densitySetting = setting(node, "data-density");
    const float density = densitySetting ? xml.numbers(node, densitySetting, 1)[0] : 1;
    const float wide = std::round(sprite.width * density), high = std::round(sprite.height * density);
    // A negative size times a negative density would look like a valid pixel count, so density is
    // tested by itself.
    if (density <= 0 || std::min(wide, high) < 1 || std::max(wide, high) > Baked::maxPageSize)
        xml.reject(node,
                   fmt::format("\"{}\" would be {}x{} pixels; each side must be 1 to {} (see data-density)",
                               sprite.name, wide, high, Baked::maxPageSize));
    sprite.pixelWidth = static_cast<int>(wide);
    sprite.pixelHeight = static_cast<int>(high);
}

// Placed at the origin and stretched over its pixels.
std::string elementOf(pugi::xml_node node, const SpriteSource& sprite) {
    node.remove_attribute("x");
    node.remove_attribute("y");
    // Each side was rounded by itself, which can change the proportions: 33 by 20 units at density
    // 1.5 become 50 by 30 pixels, not 49.5 by 30. Without a preserved aspect ratio the 33 units
    // still fill all 50 pixels.
    return fmt::format(
        R"(<svg width="{}" height="{}" viewBox="0 0 {} {}" preserveAspectRatio="none">{}</svg>)",
        sprite.pixelWidth, sprite.pixelHeight, sprite.width, sprite.height, toText(node));
}

SpriteSource readSprite(const XmlFile& xml, pugi::xml_node node, const std::string& folderGroup) {
    SpriteSource sprite{node.attribute("id").value(),
                        setting(node, "data-group").as_string(folderGroup.c_str()), xml.place(node)};
    if (sprite.name.empty()) xml.reject(node, "a sprite needs an id");
    if (sprite.group.empty() || sprite.group.find_first_of("/. ") != std::string::npos)
        xml.reject(node, "a sprite needs a group: a folder under art/, or one word in data-group");
    readSize(xml, node, sprite);
    if (const auto pivot = setting(node, "data-pivot")) sprite.pivot = xml.numbers(node, pivot, 2);
    if (const auto slice = setting(node, "data-slice")) {
        sprite.border = xml.numbers(node, slice, 4);
        sprite.sliced = true;
    }
    if (const auto clearance = setting(node, "data-clearance")) {
        const float pixels = xml.numbers(node, clearance, 1)[0];
        if (pixels < 0 || pixels > 64) xml.reject(node, "data-clearance must be 0 to 64 pixels");
        sprite.clearance = static_cast<int>(std::ceil(pixels));
    }
    if (const auto hull = setting(node, "data-hull")) {
        if (sprite.sliced) xml.reject(node, "a sliced sprite keeps its whole rectangle (data-hull)");
        sprite.hull = hull.as_bool();
    }
    sprite.element = elementOf(node, sprite);
    return sprite;
}

// A sharper twin for screens that show the sprite large, on pages of its own so that play never loads it.
void addCloseup(pugi::xml_node node, const char* density) {
    pugi::xml_node twin = node.parent().insert_copy_after(node, node);
    const auto set = [&](const char* name, const std::string& value) {
        twin.remove_attribute(name);
        twin.append_attribute(name) = value.c_str();
    };
    set("id", fmt::format("{}_Closeup", node.attribute("id").value()));
    set("data-density", density);
    set("data-group", "closeups");
    set("data-closeup", "");
}

} // namespace

std::string SpriteSource::document() const {
    return *preamble + element + "</svg>";
}

std::vector<SpriteSource> readSheet(const Source& source, Fingerprint tool) {
    const XmlFile xml(source);
    if (!isSprite(xml.root())) xml.reject(xml.root(), "the root of a sheet must be <svg>");
    const fs::path folders = source.relative.parent_path().lexically_relative("art");
    // art/ui/popup/guns.svg gives "ui", the first folder only; art/guns.svg gives an empty group,
    // so its sprites need data-group.
    const std::string group = folders == "." ? "" : folders.begin()->string();
    const auto preamble = std::make_shared<const std::string>(preambleOf(xml.root()));
    // The preamble carries the sheet's own data attributes and each element carries its sprite's,
    // so the fingerprint covers the settings read above. Position is gone from the element, so
    // moving a sprite on its sheet does not change it.
    tool.add(*preamble).add(group);

    std::vector<SpriteSource> sprites;
    for (pugi::xml_node node : xml.root().children("svg")) {
        SpriteSource& sprite = sprites.emplace_back(readSprite(xml, node, group));
        sprite.preamble = preamble;
        sprite.fingerprint = Fingerprint(tool).add(sprite.element).text();
        // The twin follows its original, so the loop reads it next.
        if (const char* density = setting(node, "data-closeup").value(); *density) addCloseup(node, density);
    }
    if (sprites.empty()) xml.reject(xml.root(), "the sheet holds no sprite (a child <svg> with an id)");
    return sprites;
}

} // namespace qv::bake
