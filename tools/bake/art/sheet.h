#pragma once

#include "bake/files.h"

#include <memory>

namespace qv::bake {

// One sprite of an SVG sheet, cut out so that it can be rendered alone.
struct SpriteSource {
    std::string name, group, place;
    float width = 0, height = 0;
    int pixelWidth = 0, pixelHeight = 0;
    std::vector<float> pivot{0.5f, 0.5f}, border{0, 0, 0, 0};
    bool sliced = false;
    // Clear pixels kept around it on its page, so that a copy of it grown a little can be drawn in its quad.
    int clearance = 0;
    // Its quad leaves out the corners and middle that surely read as clear.
    bool hull = false;
    // The sheet's opening tag, styles and definitions, and then the sprite's own element.
    std::shared_ptr<const std::string> preamble;
    std::string element;
    // Of everything above but the place.
    std::string fingerprint;

    std::string document() const;
};

std::vector<SpriteSource> readSheet(const Source& source, Fingerprint tool);

} // namespace qv::bake
