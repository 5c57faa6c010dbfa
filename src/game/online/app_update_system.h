#pragma once

#include <string>
#include <string_view>

namespace qv {

// Compares the installed version with the ones the maker publishes, and asks for an update when it is
// older: a popup that cannot be closed below the minimum, a recommendation below the latest.
class AppUpdateSystem {
public:
    static constexpr char KEY_MIN_VERSION[] = "min_required_version";
    static constexpr char KEY_LATEST_VERSION[] = "latest_version";
    static constexpr char KEY_UPDATE_ENABLED[] = "update_check_enabled";
    // Every check asks afresh.
    static constexpr double CacheExpirationHours = 0;

    // Once a launch, as the save is distributed. Needs the analytics back-end.
    void CheckForUpdate();
    bool IsChecking() const { return _isChecking; }

    // Open their popup with the version to show; nothing while there is no root.
    static void ShowForcedUpdate(const std::string& newVersion);
    static void ShowRecommendedUpdate(const std::string& newVersion);
    static void OnClickGoToStore();
    // -1 when a is older, 1 when newer. A part that is not a whole number counts as 0.
    static int CompareVersions(std::string_view a, std::string_view b);

private:
    void Evaluate();

    bool _isChecking = false;
};

} // namespace qv
