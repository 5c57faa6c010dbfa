#include "game/ads/popup_buff.h"

namespace qv {

REGISTER_COMPONENT(PopupBuff)

} // namespace qv
