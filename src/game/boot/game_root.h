#pragma once

#include "game/boot/singleton.h"

namespace qv {

class ABTestSystem;
class ActionSystem;
class AdventureSystem;
class AppUpdateSystem;
class BuffSystem;
class Canvas;
class DailyCheckSystem;
class DailyResetSystem;
class FishSystem;
class Gamemanager;
class GunSystem;
class InterstitialSystem;
class MissionSystem;
class OfflineProgressSystem;
class PetSystem;
class PluginSystem;
class Preloader;
class RankSystem;
class RebirthSystem;
class RelicSystem;
class ReviewSystem;
class RewardSystem;
class SceneSystem;
class ServerConfigSystem;
class SettingSystem;
class ShopSystem;
class SkinSystem;
class StepUpSystem;
class TimeSystem;
class TutorialSystem;
class UISystem;
class UpgradeSystem;
class WeeklyGunSystem;

namespace ProjectEnums {
enum class Language;
}

// Lives for the whole run: owns every system, runs the boot and hosts what outlasts a scene.
class GameRoot : public Singleton<GameRoot> {
public:
    static constexpr char nodeName[] = "GameRoot";

    static inline Event<> OnBootComplete;

    // The boot's state is the root's: each answers as at the start of a run while there is no root.
    // A root has been asked for.
    static bool InitTry() { return GetInstance(); }
    // Every system has run its Init. Until then their queries answer neutrally.
    static bool LoadComplete() {
        const GameRoot* root = GetInstance();
        return root && root->loadComplete_;
    }
    // The boot cover is gone.
    static bool BootFinished() {
        const GameRoot* root = GetInstance();
        return root && root->bootFinished_;
    }
    static const std::string& BootStage();
    static void SetBootStage(std::string stage);
    // Back to the start of the boot, but for LoadComplete.
    static void ResetStatics();

    // Only the first call of a run does anything. The boot ends by loading the game scene when asked to.
    static void LoadGameRoot(bool chainToGameScene);
    // Throws Error before the root exists; GetInstance() is null then.
    static GameRoot& Instance();

    static ProjectEnums::Language CurrentLanguage();
    // An unsupported language becomes English. Refreshes the fonts and every registered text.
    static void setCurrentLanguage(ProjectEnums::Language language);
    static void CheckNativeLanguage();

    GameRoot();
    ~GameRoot() override;

    UISystem& uiSystem() const { return *uiSystem_; }
    TimeSystem& timeSystem() const { return *timeSystem_; }
    ActionSystem& actionSystem() const { return *actionSystem_; }
    DailyResetSystem& dailyResetSystem() const { return *dailyResetSystem_; }
    SceneSystem& sceneSystem() const { return *sceneSystem_; }
    RewardSystem& rewardSystem() const { return *rewardSystem_; }
    DailyCheckSystem& dailyCheckSystem() const { return *dailyCheckSystem_; }
    BuffSystem& buffSystem() const { return *buffSystem_; }
    GunSystem& gunSystem() const { return *gunSystem_; }
    SkinSystem& skinSystem() const { return *skinSystem_; }
    UpgradeSystem& upgradeSystem() const { return *upgradeSystem_; }
    RebirthSystem& rebirthSystem() const { return *rebirthSystem_; }
    FishSystem& fishSystem() const { return *fishSystem_; }
    PetSystem& petSystem() const { return *petSystem_; }
    RelicSystem& relicSystem() const { return *relicSystem_; }
    AdventureSystem& adventureSystem() const { return *adventureSystem_; }
    MissionSystem& missionSystem() const { return *missionSystem_; }
    ShopSystem& shopSystem() const { return *shopSystem_; }
    StepUpSystem& stepUpSystem() const { return *stepUpSystem_; }
    WeeklyGunSystem& weeklyGunSystem() const { return *weeklyGunSystem_; }
    OfflineProgressSystem& offlineProgressSystem() const { return *offlineProgressSystem_; }
    ReviewSystem& reviewSystem() const { return *reviewSystem_; }
    RankSystem& rankSystem() const { return *rankSystem_; }
    SettingSystem& settingSystem() const { return *settingSystem_; }
    TutorialSystem& tutorialSystem() const { return *tutorialSystem_; }
    AppUpdateSystem& appUpdateSystem() const { return *appUpdateSystem_; }
    InterstitialSystem& interstitialSystem() const { return *interstitialSystem_; }
    ServerConfigSystem& serverConfigSystem() const { return *serverConfigSystem_; }
    ABTestSystem& abTestSystem() const { return *abTestSystem_; }
    PluginSystem& pluginSystem() const { return *pluginSystem_; }
    Preloader& preloader() const { return *preloader_; }

    Canvas& GetMainCanvas() const;
    Node& GetMainCanvasTR() const { return *MainCanvas; }

    // Makes the cover when there is none, and puts it in front.
    Node& showBootCover();
    void HideBootCover();
    bool IsBootCovered() const { return !loadComplete_ || bootCover_; }
    // Called by the boot once every system has run its Init.
    void setLoadComplete() { loadComplete_ = true; }
    // The boot's own message on the cover, which the watchdog then leaves alone.
    bool bootFailureShown = false;
    // The game scene has started. The boot carries on there once every system has run its Init: at once
    // after a scene change, or when the scene was there before the root.
    void gameSceneStarted(Gamemanager& scene);
    // The game scene's manager, once it has started.
    Gamemanager* gameScene() const { return gameScene_.get(); }
    // Ends the boot where it stands: the save cannot be played.
    void stopBoot() { boot_.stop(); }

    void ShowInGameLoading();
    void HideInGameLoading();
    bool IsInGameLoadingVisible() const { return loadingDesiredVisible_; }

    StepHandle WaitTimeAndCallback(float seconds, Callback callback);
    StepHandle WaitRealTimeAndCallback(float seconds, Callback callback);
    StepHandle WaitEndFrameCallback(Callback callback);

    Ref<Node> MainUITrans;
    Ref<Node> MainCanvas;
    Ref<Node> WorldCanvas;
    Ref<Node> DebugObj;
    bool useLoadingScreen = true;
    FIELDS(MainUITrans, MainCanvas, WorldCanvas, DebugObj, useLoadingScreen)

private:
    void onCreate() override;
    void onStart() override;

    bool chainToGameSceneRequested_ = false;
    bool loadComplete_ = false;
    bool bootFinished_ = false;
    std::string bootStage_ = "Start";
    StepHandle boot_;
    Ref<Gamemanager> gameScene_;

    Ref<Node> bootCover_;
    Ref<Node> loadingPage_;
    bool loadingDesiredVisible_ = false;

    std::unique_ptr<UISystem> uiSystem_;
    std::unique_ptr<TimeSystem> timeSystem_;
    std::unique_ptr<ActionSystem> actionSystem_;
    std::unique_ptr<DailyResetSystem> dailyResetSystem_;
    std::unique_ptr<SceneSystem> sceneSystem_;
    std::unique_ptr<RewardSystem> rewardSystem_;
    std::unique_ptr<DailyCheckSystem> dailyCheckSystem_;
    std::unique_ptr<BuffSystem> buffSystem_;
    std::unique_ptr<GunSystem> gunSystem_;
    std::unique_ptr<SkinSystem> skinSystem_;
    std::unique_ptr<UpgradeSystem> upgradeSystem_;
    std::unique_ptr<RebirthSystem> rebirthSystem_;
    std::unique_ptr<FishSystem> fishSystem_;
    std::unique_ptr<PetSystem> petSystem_;
    std::unique_ptr<RelicSystem> relicSystem_;
    std::unique_ptr<AdventureSystem> adventureSystem_;
    std::unique_ptr<MissionSystem> missionSystem_;
    std::unique_ptr<ShopSystem> shopSystem_;
    std::unique_ptr<StepUpSystem> stepUpSystem_;
    std::unique_ptr<WeeklyGunSystem> weeklyGunSystem_;
    std::unique_ptr<OfflineProgressSystem> offlineProgressSystem_;
    std::unique_ptr<ReviewSystem> reviewSystem_;
    std::unique_ptr<RankSystem> rankSystem_;
    std::unique_ptr<SettingSystem> settingSystem_;
    std::unique_ptr<TutorialSystem> tutorialSystem_;
    std::unique_ptr<AppUpdateSystem> appUpdateSystem_;
    std::unique_ptr<InterstitialSystem> interstitialSystem_;
    std::unique_ptr<ServerConfigSystem> serverConfigSystem_;
    std::unique_ptr<ABTestSystem> abTestSystem_;
    std::unique_ptr<PluginSystem> pluginSystem_;
    std::unique_ptr<Preloader> preloader_;
};

} // namespace qv
