#pragma once

#include "engine/assets/assets.h"
#include "engine/render/painter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {

// Has the game's own sprites and fonts, and a painter whose units are pixels from the centre.
class PictureTest : public testing::Test {
protected:
    static constexpr int side = 200;

    PictureTest() {
        Assets::mount(
            folderAssetSource(std::filesystem::read_symlink("/proc/self/exe").replace_filename("assets")));
        painter.begin(Vec2(side));
    }

    Painter painter;
};

} // namespace qv
