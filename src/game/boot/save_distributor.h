#pragma once

#include "base/date.h"

#include <exception>
#include <functional>

namespace qv {

class UserDataSystem;

// Pushes the loaded save into the live game, once per launch, and then allows saving.
class SaveDistributor {
public:
    using OnFailure = std::function<void(const std::exception&)>;

    // A long absence is paid over several frames, so success and failure may both come after the return.
    static void Distribute(UserDataSystem& ud, OnFailure onFailure);
    static bool IsComplete() { return isComplete_; }

    static DateTime Def(DateTime value, DateTime fallback) { return value.isNever() ? fallback : value; }

private:
    static void InitNewGame();
    static void ContinueDistribute(UserDataSystem& ud);
    static void finish();

    static inline bool isComplete_ = false;
};

} // namespace qv
