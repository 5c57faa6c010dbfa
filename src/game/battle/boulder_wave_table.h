#pragma once

#include <string_view>

namespace qv {

class BoulderWaveInfo;

// What each round of the main mode releases. Stages and levels count from 0.
class BoulderWaveTable {
public:
    struct Spec {
        // Boulders of tier 0 and tier 1 in each wave.
        int Big = 5, Mid = 0;
        int Wave = 5;
        // Seconds of one wave, and between two of its boulders.
        float Duration = 1, Interval = 1;
        float SpeedMul = 1, HpMul = 1, MoneyMul = 1;

        int Count() const { return Big + Mid; }
        bool operator==(const Spec&) const = default;
    };

    // For a round that the table does not describe.
    static const Spec Fallback;
    static constexpr float MidUnit = 0.25f;

    // Stages past the table repeat its last one. Unclamped.
    static Spec SpecFor(int stage, int level);
    static int LevelCountOf(int stage);
    static int MaxCount();
    static int MaxWave();
    // "2.5" is two big boulders and two quarters, that is mid ones.
    static void ParseComposition(std::string_view raw, int& big, int& mid);
};

} // namespace qv
