#pragma once

#include "engine/physics/layer.h"

// The game's physics layers. Which of them meet is in layers.cpp.
namespace qv::Layers {

// The solid body of a boulder; nothing shoots at it.
inline const Layer Boulder = Layer::define("Boulder");
// The one hit collider of each target, with its EnemyColl.
inline const Layer Enemy = Layer::define("Enemy");
inline const Layer Unit = Layer::define("Unit");
inline const Layer Pet = Layer::define("Pet");
inline const Layer Bullet = Layer::define("Bullet");
inline const Layer House = Layer::define("House");
inline const Layer Ground_Boulder = Layer::define("Ground_Boulder");
inline const Layer Ground_Unit = Layer::define("Ground_Unit");
// The bounds of a side run's arena: they hold the cats and pets in sight, and the road band never reads
// them.
inline const Layer Arena_Wall = Layer::define("Arena_Wall");

} // namespace qv::Layers
