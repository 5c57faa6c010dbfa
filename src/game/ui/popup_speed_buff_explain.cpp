/*
 * Registers the popup as a component and adds no behaviour here.
 */
#include "game/ui/popup_speed_buff_explain.h"

namespace qv {

REGISTER_COMPONENT(PopupSpeedBuffExplain)

} // namespace qv
