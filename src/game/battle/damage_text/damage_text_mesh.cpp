#include "game/battle/damage_text/damage_text_mesh.h"

#include "engine/render/camera.h"

namespace qv {

void DamageTextMesh::add(std::string_view content, Vec2 worldPosition) {
    texts_.push_back({std::string(content), worldPosition, Time::time(), style_->pickCurves()});
}

void DamageTextMesh::releaseFinished() {
    const double oldestStart = Time::time() - style_->duration;
    texts_.erase(texts_.begin(),
                 std::ranges::upper_bound(texts_, oldestStart, {}, &DamageTextObject::startTime));
}

const DamageTextMesh::DamageTextSpriteBaseInfo& DamageTextMesh::GetSpriteInfo(char character) {
    const auto [entry, fresh] = glyphs_.try_emplace(character);
    if (fresh) {
        const TextLayout glyph({&character, 1}, {.size = style_->fontSize, .heavy = true, .literal = true},
                               Vec2(0));
        entry->second = {glyph, glyph.size().x + static_cast<float>(style_->spriteGap)};
    }
    return entry->second;
}

void DamageTextMesh::draw(Painter& painter) {
    if (std::exchange(fontVersion_, Fonts::version()) != Fonts::version()) glyphs_.clear();
    const float rightEdge = Camera::main()->worldRect().max.x;
    for (const DamageTextObject& text : texts_) drawText(painter, text, rightEdge);
}

void DamageTextMesh::drawText(Painter& painter, const DamageTextObject& text, float rightEdge) {
    constexpr float unit = DamageTextObject::OFFSET_SCALE;
    const auto life = static_cast<float>((Time::time() - text.startTime) / style_->duration);
    const auto pose =
        text.animationCurve ? text.animationCurve->poseAt(life) : DamageTextAnimationCurve::Pose();

    const float iconSize = style_->icon ? style_->fontSize : 0;
    float width = iconSize;
    for (char character : text.content) width += GetSpriteInfo(character).width;
    // A strong squad kills at the very edge of the screen, where half the number would be lost.
    Vec2 center = text.worldPosition + pose.movement * unit;
    center.x = std::min(center.x, rightEdge - (width / 2 + style_->outline) * unit);
    const Affine frame = Affine::from(center, 0, Vec2(pose.scale * unit));
    if (style_->icon)
        painter.sprite(style_->icon, frame,
                       {{-width / 2, -iconSize / 2}, {iconSize - width / 2, iconSize / 2}},
                       {.color = Color().withAlpha(pose.alpha)});

    // All the outlines first, or each would cut into the glyph before it.
    TextPaint outlines{.outline = style_->outline, .opacity = pose.alpha};
    outlines.color = outlines.outlineColor;
    for (const TextPaint& paint : {outlines, TextPaint{.color = style_->color, .opacity = pose.alpha}}) {
        float x = iconSize - width / 2;
        for (char character : text.content) {
            const auto& info = GetSpriteInfo(character);
            painter.text(info.glyph, frame * Affine{.origin = {x + info.width / 2, 0}}, paint);
            x += info.width;
        }
    }
}

} // namespace qv
