#pragma once

#include "base/date.h"
#include "game/save/data_model.h"
#include "game/save/saved_array.h"

#include <functional>

namespace qv {

class SecretStore;

struct SystemDataModel : RootDataModel<SystemDataModel> {
    static constexpr std::string_view key = "SystemDataModel";

    SavedText BundleCode = "";
    float TotalPlayTime = 0;
    // UTC. Never, for a new player.
    DateTime LastSaveTime;
    bool BgmMute = false;
    bool SfxMute = false;
    SavedText PlayfabEmail = "";
    SavedText PlayfabDisplayName = "";
    // Local.
    DateTime LastCheckDate;
    int CheckNum = 0;
    bool IsReviewed = false;
    bool TutorialCleared = false;
    // Game clock.
    DateTime ResetDayTime;
    SavedText Language = "";
    bool FirstStageFailed = false;
    bool VibrateMute = false;
    bool AutoUpgradeDisabled = false;
    bool ShakeMute = false;
    SavedArray<int> InterDailyCounts;
    int AdWatchCount = 0;
    SavedArray<int> WeaponGetCounts;
    // 0 for not assigned, else the group + 1.
    SavedArray<int> AbTestValues;
    // UTC: the latest time that any clock of the timed rules has shown. They never read an earlier one.
    DateTime LatestTimeSeen;

    // The legacy password lives in the secret store and is never written to the save.
    static void PlayfabPassword(SecretStore& secrets, std::function<void(SavedText)> onLoaded);
    static void setPlayfabPassword(SecretStore& secrets, const std::string& password);

    // What an old save held in the clear, until the registry has moved it to the secret store.
    SavedText passwordToMigrate;
};

} // namespace qv
