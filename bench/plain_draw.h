#pragma once

#include "engine/text/text_layout.h"

namespace qv {
class Painter;
}

namespace qv::bench {

// The floor for painting: the live scene drawn plainly, one quad a sprite (each live particle counts as
// one), one a ribbon, and the interface as it is, plus the glyphs of as many numbers as a screen can
// legibly show, however many the game has in flight.
class PlainDraw {
public:
    static constexpr int numbers = 24, digits = 6;

    PlainDraw();

    void paint(Painter& painter) const;

private:
    TextLayout number_;
};

} // namespace qv::bench
