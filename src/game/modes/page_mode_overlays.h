#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Text;

// The result overlays of every side run, on one page that opens with the lobby and stays open: each
// overlay is a panel that its mode shows and hides. It lets touches through wherever it shows nothing.
class PageModeOverlays final : public CommonUIBase, public IBackBlocked {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageModeOverlays";

    Ref<Node> BossWin, BossFail, SpeedRunWin, SpeedRunFail, MineEnd, MonsterEnd, MonsterFail;
    Ref<Node> BossWinBonus, BossWinNoAds, SpeedRunWinBonus, SpeedRunWinNoAds, SpeedRunWinExitBtn,
        BossWinExitBtn, MineEndExitBtn, MonsterEndExitBtn, SpeedRunWinBonusAdIcon, MineEndBonus, MineEndNoAds,
        MineEndBonusMult, MonsterEndBonus, MonsterEndNoAds;
    Ref<Text> MineEndReward, MineEndBonus_txt, MineEndNoAds_txt, MonsterEndReward, MonsterEndBonus_txt,
        MonsterEndNoAds_txt, BossWinReward, BossWinBonus_txt, SpeedRunWinReward, SpeedRunWinBonus_txt,
        SpeedRunWinBonusMult_txt, MineEndBonusMult_txt, BossWinBonusMult_txt, MonsterEndBonusMult_txt;
    Ref<Node> MinePackPurchase;

    // Null before the boot has set the UI up.
    static PageModeOverlays* Get();
    static void SetVisibleByAlpha(Node* target, bool visible);
    // The first remove-ads banner under the panel, shown or hidden by alpha.
    static void SetRemoveAdsBanner(Node* resultPanel, bool visible);

    void OnClick_BossExit();
    void OnClick_MonsterExit();
    void OnClick_ShowRewardAd(int adType);
    void OnClick_BossBonus();
    void OnClick_MonsterBonus();
    void OnClick_SpeedRunExit();
    void OnClick_SpeedRunBonus();
    void OnClick_MineExit();
    void OnClick_MineBonus();

private:
    void onCreate() override;

    FIELDS_WITH(CommonUIBase, BossWin, BossFail, SpeedRunWin, SpeedRunFail, MineEnd, MonsterEnd, MonsterFail,
                BossWinBonus, BossWinNoAds, SpeedRunWinBonus, SpeedRunWinNoAds, SpeedRunWinExitBtn,
                BossWinExitBtn, MineEndExitBtn, MonsterEndExitBtn, SpeedRunWinBonusAdIcon, MineEndBonus,
                MineEndNoAds, MineEndBonusMult, MonsterEndBonus, MonsterEndNoAds, MineEndReward,
                MineEndBonus_txt, MineEndNoAds_txt, MonsterEndReward, MonsterEndBonus_txt,
                MonsterEndNoAds_txt, BossWinReward, BossWinBonus_txt, SpeedRunWinReward, SpeedRunWinBonus_txt,
                SpeedRunWinBonusMult_txt, MineEndBonusMult_txt, BossWinBonusMult_txt, MonsterEndBonusMult_txt,
                MinePackPurchase, OnClick_BossExit, OnClick_MonsterExit, OnClick_BossBonus,
                OnClick_MonsterBonus, OnClick_SpeedRunExit, OnClick_SpeedRunBonus, OnClick_MineExit,
                OnClick_MineBonus)
};

} // namespace qv
