#pragma once

namespace qv {

// The game does not ask for a review yet.
class ReviewSystem {
public:
    static void TryOpenPanel() {}
};

} // namespace qv
