/*
 * Queues error codes that serve hands out before doing any work.
 */
#include "services/local/local_leaderboard.h"

namespace qv {

void LocalLeaderboard::failNext(const std::string& call, int code) {
    scriptedErrors_[call].push_back(code);
}

} // namespace qv
