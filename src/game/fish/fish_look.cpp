/*
 * Builds a fish's display data from its grade, with an empty name where no text exists, and
 * formats chances.
 */
#include "game/fish/fish_look.h"

#include "game/fish/fish_system.h"
#include "game/tables/localize.h"

namespace qv {

ItemLook fishLook(int grade) {
    const std::string nameKey = fmt::format("Fish_Name_{}", grade);
    return {FishSystem::GetFishSprite(grade), grade, hasText(nameKey) ? localize(nameKey) : "", ""};
}

std::string chanceText(int hundredths) {
    // The clamp turns 12,345 into "100".
    return formatNumber(std::clamp(hundredths, 0, 10'000) / 100.0, "0.##");
}

} // namespace qv
