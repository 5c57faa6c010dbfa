/*
 * Sets which pairs of layers meet while the program's static variables are initialised. The
 * constant exists only so that its initialiser runs the calls, once.
 */
#include "game/battle/layers.h"

namespace qv::Layers {

[[maybe_unused]] static const bool introduced = [] {
    Layer::setMeeting(Boulder, Boulder);
    Layer::setMeeting(Boulder, Ground_Boulder);
    Layer::setMeeting(Unit, Ground_Unit);
    Layer::setMeeting(Pet, Ground_Unit);
    Layer::setMeeting(Unit, Arena_Wall);
    Layer::setMeeting(Pet, Arena_Wall);
    Layer::setMeeting(Enemy, Bullet);
    Layer::setMeeting(Enemy, Unit);
    Layer::setMeeting(Enemy, House);
    return true;
}();

} // namespace qv::Layers
