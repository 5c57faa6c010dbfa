#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

struct CloudSaveInfo {
    // The store answered.
    bool Ok = false;
    // When the copy was made, on the game clock.
    std::int64_t Ticks = 0;
    int StageValue = -1;

    bool HasData() const { return Ticks > 0; }
};

struct CloudCopyCheck {
    CloudSaveInfo info;
    // The copy holds a save that would load.
    bool usable = false;
};

// The signed-in player's one copy of the save in the cloud. Each callback runs once.
class KsFirebaseDataProp {
public:
    static constexpr char dbPath[] = "USERDATA/";

    static bool IsReady();
    static std::string DocPath();
    // The best stage reached, or -1 while it is not known.
    static int GetCurrentStageValue();

    void Init();
    // Sends the save file as it is on disk.
    void UpLoadData(std::function<void(bool success)> OnEnd);
    void GetSaveInfo(std::function<void(CloudSaveInfo)> OnReturn);
    // GetSaveInfo, and whether the copy would load, so that a damaged copy is never offered.
    void CheckCopy(std::function<void(CloudCopyCheck)> OnReturn);
    // Leaves the running game alone: the copy is put where the next launch prefers it to the save.
    void DownLoadData(std::function<void(bool success)> OnEnd);
};

} // namespace qv
