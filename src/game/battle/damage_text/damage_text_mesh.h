#pragma once

#include "engine/assets/sprite.h"
#include "engine/render/renderer.h"

namespace qv {

class DamageTextAnimation;
struct DamageTextObject;

// Draws the live texts of one style, oldest first. They are quads of glyphs that were laid out once, so
// hundreds cost no nodes, no shaping and no extra batch.
class DamageTextMesh : public Renderer {
public:
    void Init(int fontType, const DamageTextAnimation& style, int sortingOrder);
    // The record must stay where it is until it is removed.
    void add(const DamageTextObject& text);
    void remove(const DamageTextObject& text);

    int FontType() const { return fontType_; }
    // Glyphs in use.
    int SpriteNumb() const { return spriteCount_; }

    void draw(Painter& painter) override;

private:
    void drawText(Painter& painter, const DamageTextObject& text) const;

    int fontType_ = 0, spriteCount_ = 0;
    Color color_;
    float outline_ = 0, iconSize_ = 0;
    Sprite icon_;
    std::vector<const DamageTextObject*> texts_;
};

// Makes each style's mesh at its first text.
class DamageTextMeshManager {
public:
    static DamageTextMeshManager& Instance();

    // The first of the `size` styles draws above the others.
    void Init(int size, int minSortingOrder);
    DamageTextMesh& RequestDamageTextMesh(int fontType, const DamageTextAnimation& style);
    // Switches off the meshes that have nothing to draw, and the others on.
    void UpdateMesh();
    void Destroy();

    // Needs a main camera.
    static Vec2 CalWorldPosition(const DamageTextObject& text, const DamageTextAnimation& style);

private:
    std::vector<Ref<DamageTextMesh>> meshes_;
    int minSortingOrder_ = 0;
};

} // namespace qv
