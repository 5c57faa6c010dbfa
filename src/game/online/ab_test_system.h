#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// One experiment: its balance keys are name + "_test" (on when above 0) and name + "_ab" (the group).
struct ABTestKey {
    std::string_view name;
    int idx = 0;

    static const ABTestKey BoulderWave;

    // Through the root's system: 0 and false while there is none.
    int GetValue() const;
    bool IsValid() const;
};

inline constexpr ABTestKey ABTestKey::BoulderWave{"abtest_1_boulder_wave", 1};

// Puts the player in a group of each declared experiment, keeps it in the save, applies its effect and
// names the groups for analytics.
class ABTestSystem {
public:
    static constexpr int SlotCount = 32;
    static constexpr std::string_view CheatPrefKeyPrefix = "cheat_abtest_";

    // By slot.
    static constexpr std::array<ABTestKey, 1> DeclaredKeys() { return {ABTestKey::BoulderWave}; }

    void Init();
    // The remote value, when there is a usable one, replaces the saved group if `forceRefreshWithRemote`.
    void SetAbTest(const ABTestKey& key, bool forceRefreshWithRemote);

    // 0 for a slot that is not active.
    int GetABValue(int idx) const;
    bool IsValid(int idx) const { return _activeTests.contains(idx); }
    bool CheckABTest(int idx) const { return GetABValue(idx) > 0; }
    const std::map<int, int>& ActiveTests() const { return _activeTests; }
    // "ab_test1" → "B". Empty while the root has no A/B system.
    static std::map<std::string, std::string> LogParameters();

    void ApplyExperiments() const;
    // "A" to "I" for groups 0 to 8, else "0".
    static std::string GroupLetter(int group);

    // For the developer panel, which only a development build has. A forced group is stored in the
    // settings, leaves the save alone and stays in force at later starts until it is cleared.
    static bool HasCheatOverride(int idx);
    // -1 when none is stored.
    static int GetCheatOverride(int idx);
    void SetCheatOverride(int idx, int value);
    void ClearCheatOverride(int idx);
    void ClearAllCheatOverrides();
    // Set by a development build, which puts the stored forced groups in force at the start; the shipped
    // game plays each player's own assignment.
    static inline int (*forcedGroup)(int idx) = nullptr;

private:
    void Activate(int idx, int group);

    std::map<int, int> _activeTests;
    std::map<std::string, std::string> _logParameters;
};

} // namespace qv
