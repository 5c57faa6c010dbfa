#pragma once

#include "engine/motion/step.h"

namespace qv {

// No remote values are fetched yet: the shipped tables stand.
class KsRemoteProp {
public:
    static Step FetchRemote() { co_return; }
};

} // namespace qv
