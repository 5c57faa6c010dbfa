#pragma once

namespace qv {

class RewardSystem {};

} // namespace qv
