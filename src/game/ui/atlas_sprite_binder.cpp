/*
 * Looks up a sprite by atlas and key each time the component is enabled, then puts it on the image
 * and switches that on.
 */
#include "game/ui/atlas_sprite_binder.h"

namespace qv {

REGISTER_COMPONENT(AtlasSpriteBinder)

void AtlasSpriteBinder::onCreate() {
    if (!target) target = node().get<Image>();
    if (target && !target->sprite) target->setEnabled(false);
}

void AtlasSpriteBinder::Bind() {
    if (!target || spriteKey.empty() || !AtlasManager::GetInstance()) return;
    const Sprite sprite = AtlasManager::GetSprite(atlas, spriteKey);
    if (!sprite) return logWarning("[AtlasSpriteBinder] {} has no sprite \"{}\"", enumName(atlas), spriteKey);
    // A failed lookup has returned by now, leaving the image's earlier sprite and enabled state as
    // they were.
    target->sprite = sprite;
    target->keepAspect = preserveAspect;
    target->setEnabled(true);
}

} // namespace qv
