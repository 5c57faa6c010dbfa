#pragma once

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"
#include "game/battle/damage_text/damage_text_animation.h"

#include <map>

namespace qv {

struct DamageTextObject {
    // World units to a glyph unit.
    static constexpr float OFFSET_SCALE = 0.02f;

    std::string content;
    Vec2 worldPosition{0};
    double startTime = 0;
    Ref<DamageTextAnimationCurve> animationCurve;
};

// The live texts of the style on its node. They are plain records, drawn from glyphs that are laid out once,
// so hundreds cost no nodes, no shaping and no extra batch.
class DamageTextMesh : public Renderer {
public:
    DamageTextMesh() { layer = SortingLayer::Overlay; }

    void add(std::string_view content, Vec2 worldPosition);
    void releaseFinished();
    void Clear() { texts_.clear(); }
    const std::vector<DamageTextObject>& texts() const { return texts_; }

    void draw(Painter& painter) override;

private:
    struct DamageTextSpriteBaseInfo {
        TextLayout glyph;
        float width = 0;
    };

    void onCreate() override { style_ = &node().require<DamageTextAnimation>(); }
    const DamageTextSpriteBaseInfo& GetSpriteInfo(char character);
    void drawText(Painter& painter, const DamageTextObject& text, float rightEdge);

    Ref<DamageTextAnimation> style_;
    // Oldest first.
    std::vector<DamageTextObject> texts_;
    std::map<char, DamageTextSpriteBaseInfo> glyphs_;
    int fontVersion_ = -1;
};

} // namespace qv
