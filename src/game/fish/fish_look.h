#pragma once

#include "game/merge/item_face.h"

namespace qv {

ItemLook fishLook(int grade);
// "0.7" for 70 hundredths of a percent; never above "100".
std::string chanceText(int hundredths);

} // namespace qv
