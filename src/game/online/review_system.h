#pragma once

#include <string>

namespace qv {

// Asks the player once ever to rate the game in the store.
class ReviewSystem {
public:
    // False before the boot has completed; set, it reaches the file with the next save.
    static bool IsReviewed();
    static void SetReviewed(bool reviewed);

    // Opens the popup, unless it has been shown before.
    static void TryOpenPanel();
    static void OpenStoreReview();
    // The web page of the game in the Android store.
    static std::string googleStoreURL();
};

} // namespace qv
