#pragma once

#include "engine/assets/sprite.h"

#include <memory>

namespace qv {

class Painter;

// From the bottom left of the framebuffer.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Draws what a Painter has collected. Its GLES2 context must be current whenever it is used or destroyed.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();

    // Clears the default framebuffer and draws into the viewport.
    void present(const Painter& painter, PixelRect viewport);
    // Draws to a texture of the painter's pixel size.
    Bitmap capture(const Painter& painter);
    // Forgets every GL object; they are made again, in the then current context, when next needed.
    void contextLost();

private:
    class Device;

    std::unique_ptr<Device> device_;
};

// Throws Error when the file cannot be written.
void writePng(const Bitmap& bitmap, const std::string& path);

} // namespace qv
