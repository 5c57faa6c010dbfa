#pragma once

#include "bake/art/image.h"
#include "bake/art/sheet.h"

namespace qv::bake {

struct RenderedSprite {
    const SpriteSource* source = nullptr;
    Image image;
};

struct AtlasPage {
    Image image;
    // The sprite index's records for what the page holds.
    std::string records;
};

// As few pages as will do, each cropped to what it uses and each with a white patch.
std::vector<AtlasPage> packTogether(const std::vector<RenderedSprite>& sprites);
std::vector<AtlasPage> packApart(const std::vector<RenderedSprite>& sprites);

} // namespace qv::bake
