#pragma once

#include "engine/scene/component.h"

#include <map>

namespace qv {

class EventParameters;
struct ConfigResp;
struct DeepLinkResult;
struct PurchasedProduct;
struct PurchaseOrder;

// Starts the attribution service, learns where the player came from and sends every analytics event.
// No static sender throws: a failed send is a warning in the log, and is not repeated.
class AppsFlyerInit final : public Component {
public:
    static constexpr char SEGMENT_PREF_KEY[] = "af_segment";
    static constexpr char INSTALL_PREF_KEY[] = "af_install_sent";
    static constexpr char FIRST_ECPM_PREF_KEY[] = "af_first_ecpm_sent";
    static constexpr int HeartBeatMinSeconds = 10;

    static inline Ref<AppsFlyerInit> instance;

    // 0 for none. Once it is 1 or 2 it stays so for the installation.
    static inline int Segment = 0;
    static inline std::string Campaign, MediaSource;
    static inline std::optional<std::string> AfStatus;
    static inline bool ConversionReceived = false;

    static inline std::optional<std::string> PendingDeepLinkValue;
    static inline Event<const std::string&, const std::map<std::string, std::string>&> DeepLinkReceived;
    static std::optional<std::string> ConsumePendingDeepLink() {
        return std::exchange(PendingDeepLinkValue, {});
    }

    // Only the first call does anything.
    void StartAppsFlyer();
    static int ParseSegment(std::string_view campaign, std::string_view mediaSource);

    static void SendLog_Install();
    static void SendLog_Launch();

    static void SendLog_AdImpression(const std::string& adFormat, const std::string& adSource,
                                     const std::string& adPlatform, double value,
                                     const std::string& currency);
    static void SendLog_FirstEcpm(double ecpm);
    static void SendLog_AdsReward(int idx);

    static void SendLog_AfPurchase(const PurchasedProduct& product, const PurchaseOrder& order,
                                   const std::string& place, int idx);
    static void SendLog_PurchaseInapp(int idx, const std::string& place);
    static void SendLog_PurchaseFirst(int idx, const std::string& place);
    static void SendLog_PurchasePopup(int idx, const std::string& place);

    // Stages, waves, types and maps are given from 0 and reported from 1.
    static void SendLog_StageStart();
    static void SendLog_StageClear(int clearedStage, int clearedWave, int tryCount);
    static void SendLog_WaveClear(int stage, int wave);
    static void SendLog_WaveRatio(int stage, int wave, int percent);
    static void SendLog_Rebirth(int getType);
    static void SendLog_Tutorial(int idx, int sequence);
    // Only the first ten guns of each grade above 0 are reported.
    static void SendLog_WeaponGet(int grade, int cnt);
    static void SendLog_BeaverGet();
    // `type` is "g" for gems and "r" for pet coins; `change` is the balance afterwards.
    static void SendLog_UseGem(int useType, int useGem, std::string_view type, int change);
    static void SendLog_GetGem(int useType, int getGem, std::string_view type, int change);

    static void SendLog_DgSpeedRunResult(int dgStage, int result);
    static void SendLog_DgMineResult(int result, int score, int bestScore);
    static void SendLog_DgBossResult(int dgStage, int result);
    // This stage is reported as given.
    static void SendLog_DgMonsterResult(int dgStage, int result);
    static void SendLog_ExplorationStart(int type, int map_index);
    static void SendLog_ExplorationResult(int type, int map_index, int result);
    static void SendLog_AbliCraft(int type, int useCore);

    static void SendLog_Mission(int idx, int n, int lv, int premium, int get_type);
    static void SendLog_SeasonReset(int premium);
    static void SendLog_PassLv(int lv);

    static void SendLog_SegmentPost(const std::string& campaign, const std::string& mediaSource,
                                    const std::string& installDate,
                                    const std::optional<std::string>& afStatus, int inappCnt, int rewardAdCnt,
                                    int segment, int test, const std::string& appVersion,
                                    const std::string& bundleId, const std::string& countryCode);
    static void SendLog_SegmentResponse(const ConfigResp* resp);
    static void SendLog_SegmentResponseJson(const std::string& raw);

    static void Send(const std::string& eventName, const EventParameters& parameters);

private:
    void onCreate() override;
    void onStart() override;
    void onPause(bool paused) override;

    void SendLog_HeartBeat() const;
    static void OnUserSegmentReceived(const std::string& campaign, const std::string& mediaSource,
                                      const std::string& installTime,
                                      const std::optional<std::string>& afStatus);
    static void OnDeepLink(const DeepLinkResult& result);

    double _sessionStartTime = 0;
    bool _started = false;
    StepHandle fallbackStart_;
};

} // namespace qv
