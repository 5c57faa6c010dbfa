#include "game/shop/step_up_gun_card.h"

namespace qv {

REGISTER_COMPONENT(StepUpGunCard)

} // namespace qv
