#include "game/squad/unit_stats.h"

namespace qv {

StatBonuses StatBonuses::current() {
    return {};
}

} // namespace qv
