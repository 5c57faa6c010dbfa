#pragma once

namespace qv {

class ContentsOpenSystem {
public:
    static void Reset() {}
};

} // namespace qv
