#pragma once

#include "engine/ui/image.h"
#include "game/boot/atlas_manager.h"

namespace qv {

// Fills an image from an atlas whenever it is shown. Until it has a sprite, the image is disabled.
class AtlasSpriteBinder final : public Component {
public:
    // The node's own, unless the layout says.
    Ref<Image> target;
    Atlas atlas = Atlas::Atlas_InGame;
    std::string spriteKey;
    bool preserveAspect = true;
    FIELDS(target, atlas, spriteKey, preserveAspect)

    void Bind();

private:
    void onCreate() override;
    void onEnable() override { Bind(); }
};

} // namespace qv
