/*
 * Draws the live texts from pointers to their records, with one renderer to a style. A text joins
 * its mesh through add and leaves through remove, and its sprites must stay unchanged in between,
 * because both take the glyph count from them. The manager makes a mesh under its style's node
 * when one is first requested, so its Init has to size the list before that. UpdateMesh then
 * switches off the meshes left without glyphs.
 */
#include "game/battle/damage_text/damage_text_mesh.h"

#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "game/battle/damage_text/damage_text_animation.h"
#include "game/battle/damage_text/damage_text_object.h"

namespace qv {

void DamageTextMesh::Init(int fontType, const DamageTextAnimation& style, int sortingOrder) {
    fontType_ = fontType;
    color_ = style.color;
    outline_ = style.outline;
    icon_ = style.icon;
    iconSize_ = static_cast<float>(style.iconSize());
    layer = SortingLayer::Overlay;
    order = sortingOrder;
}

void DamageTextMesh::add(const DamageTextObject& text) {
    texts_.push_back(&text);
    spriteCount_ += static_cast<int>(text.sprites.size());
    setEnabled(true);
}

void DamageTextMesh::remove(const DamageTextObject& text) {
    // The count drops only if the text was listed, so removing it twice does no harm.
    if (std::erase(texts_, &text) > 0) spriteCount_ -= static_cast<int>(text.sprites.size());
}

void DamageTextMesh::draw(Painter& painter) {
    for (const DamageTextObject* text : texts_) drawText(painter, *text);
}

void DamageTextMesh::drawText(Painter& painter, const DamageTextObject& text) const {
    const float opacity = static_cast<float>(text.alpha) / 255;
    if (icon_) {
        // The anchor is at the middle of the text's bottom edge, and the icon takes the left end.
        // With a width of 60, a height of 20 and an icon of 16 the corner is (-30, 2), which
        // leaves 2 units below and above the icon.
        const Vec2 corner = Vec2(-text.width, static_cast<float>(text.height) - iconSize_) / 2.f;
        painter.sprite(icon_, text.placement, {corner, corner + iconSize_},
                       {.color = Color().withAlpha(opacity)});
    }
    // Kept between calls for its capacity, and therefore cleared first.
    static thread_local std::vector<PlacedText> glyphs;
    glyphs.clear();
    // An offset marks a glyph's bottom left corner, while its layout is centred on the origin,
    // hence the half size added.
    for (const auto& [info, offset] : text.sprites)
        glyphs.push_back({&info->glyph,
                          text.placement * Affine{.origin = offset + Vec2(info->width, info->height) / 2.f}});
    // A fading text shows a copy of its glyphs in the outline's colour under them, which an opaque outline
    // hides.
    TextPaint outlines{.outline = outline_, .opacity = opacity};
    if (opacity >= 1 && color_.a >= 1 && outlines.outlineColor.a >= 1)
        return painter.texts(glyphs, {.color = color_, .outline = outline_});
    outlines.color = outlines.outlineColor;
    painter.texts(glyphs, outlines);
    painter.texts(glyphs, {.color = color_, .opacity = opacity});
}

DamageTextMeshManager& DamageTextMeshManager::Instance() {
    static DamageTextMeshManager manager;
    return manager;
}

void DamageTextMeshManager::Init(int size, int minSortingOrder) {
    // Ends the meshes of an earlier Init, so that each slot starts out null and is filled on
    // request.
    Destroy();
    meshes_.resize(size);
    minSortingOrder_ = minSortingOrder;
}

DamageTextMesh& DamageTextMeshManager::RequestDamageTextMesh(int fontType, const DamageTextAnimation& style) {
    Ref<DamageTextMesh>& mesh = meshes_.at(fontType);
    if (!mesh) {
        mesh = &style.node().addChild(fmt::format("DamageTextMesh_{}", fontType)).add<DamageTextMesh>();
        // With 3 styles and a minimum of 10, font type 0 gets order 13 and font type 2 gets 11.
        mesh->Init(fontType, style, minSortingOrder_ + static_cast<int>(meshes_.size()) - fontType);
    }
    return *mesh;
}

void DamageTextMeshManager::UpdateMesh() {
    for (DamageTextMesh* mesh : meshes_)
        if (mesh) mesh->setEnabled(mesh->SpriteNumb() > 0);
}

void DamageTextMeshManager::Destroy() {
    for (DamageTextMesh* mesh : std::exchange(meshes_, {}))
        if (mesh) mesh->node().destroy();
}

Vec2 DamageTextMeshManager::CalWorldPosition(const DamageTextObject& text, const DamageTextAnimation& style) {
    return style.screenSpace ? Camera::main()->worldRect().at({style.offsetX, style.offsetY}) : text.target;
}

} // namespace qv
