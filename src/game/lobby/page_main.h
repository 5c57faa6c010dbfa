#pragma once

#include "engine/ui/image.h"
#include "game/ui/ui_base.h"

namespace qv {

class GameSlider;
class Text;
class TutorialReveal;
class UnlockQueue;
enum class ContentsOpenType;

// The lobby, over the road: a button for each feature, the stage gauge and the round's banners.
class PageMain final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageMain";

    // Null while the page is not loaded.
    static PageMain* find();

    // Driven by the round engine.
    Ref<Node> GameWin_obj, GameFail_obj, GameSkip_obj, SpeedBuff_obj;
    Ref<GameSlider> gameSlider;
    // Driven by eco mode.
    Ref<Node> EcoPanel_obj;
    Ref<Image> EcoMode_Btn_img, EcoCat_img;

    Ref<ProgressBar> DiaPigFill;
    Ref<Text> DiaPigLabel;
    Ref<Node> DiaPigMaxRing;
    Ref<Node> SpeedRun_Btn_obj, Gun_Btn_obj, Rebirth_Btn_obj, DailyCheck_Btn_obj, Setting_Btn_obj,
        Rank_Btn_obj;
    Ref<Node> PetButtonAnchor;

    // Refreshes the lock badges, and presents whatever has just opened.
    void ContentsLockReload();
    // On screen or waiting its turn.
    bool IsUnlockCuePlaying() const;
    void RefreshDiaPigState();

    // The tutorial hides all buttons, shows them one at a time, and at its end shows all again. Without
    // `present`, a button that the player has seen arrive before shows at once.
    void SetLobbyButtonsActive(bool active);
    void ShowLobbyButton(Node* button, bool present = true);

    void OnClick_EcoMode();
    void OnClick_Buff();
    void OnClick_Auto();
    void OnClick_Gun();
    void OnClick_Setting();
    void OnClick_DailyCheck();
    void OnClick_SpeedBuffExplain();
    void OnClick_Skin();
    void OnClick_Rebirth();
    void OnClick_Fish();
    void OnClick_Pet();
    void OnClick_Mine();
    void OnClick_Boss();
    void OnClick_Monster();
    void OnClick_Adventure();
    void OnClick_SpeedRun();
    void OnClick_Rank();
    void OnClick_Shop();
    void OnClick_DiaPig();
    void OnClick_Mission();

private:
    void onCreate() override;
    void onEnable() override;
    void refreshLock(Node& badge, ContentsOpenType type);
    void hideOutOfScopeButtons();
    void RefreshRankButton();
    void RefreshAutoUpgradeState();

    // One badge, a child of its button, for each of _lockTypes. Empty for a button that is never shown.
    std::vector<Ref<Node>> _lockedObjs;
    std::vector<Ref<Node>> _autoUpgradeActiveObjs, _autoUpgradeIdleObjs;
    Color _diaPigMaxColor{0, 1, 0.9607843f, 1}, _diaPigNormalColor;
    Ref<UnlockQueue> unlockQueue;
    Ref<TutorialReveal> _btnGroup;
    FIELDS_WITH(CommonUIBase, GameWin_obj, GameFail_obj, GameSkip_obj, SpeedBuff_obj, gameSlider,
                EcoPanel_obj, EcoMode_Btn_img, EcoCat_img, DiaPigFill, DiaPigLabel, DiaPigMaxRing,
                SpeedRun_Btn_obj, Gun_Btn_obj, Rebirth_Btn_obj, DailyCheck_Btn_obj, Setting_Btn_obj,
                Rank_Btn_obj, PetButtonAnchor, _lockedObjs, _autoUpgradeActiveObjs, _autoUpgradeIdleObjs,
                _diaPigMaxColor, _diaPigNormalColor, unlockQueue, _btnGroup, OnClick_EcoMode, OnClick_Buff,
                OnClick_Auto, OnClick_Gun, OnClick_Setting, OnClick_DailyCheck, OnClick_SpeedBuffExplain,
                OnClick_Skin, OnClick_Rebirth, OnClick_Fish, OnClick_Pet, OnClick_Mine, OnClick_Boss,
                OnClick_Monster, OnClick_Adventure, OnClick_SpeedRun, OnClick_Rank, OnClick_Shop,
                OnClick_DiaPig, OnClick_Mission)
};

} // namespace qv
