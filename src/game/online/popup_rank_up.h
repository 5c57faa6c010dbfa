#pragma once

#include "game/sound/sfx_type.h"
#include "game/ui/ui_base.h"

namespace qv {

class Image;
class Text;
class UIBannerPop;

// A banner that says the player has climbed a board, rolling the rank from the old to the new one. It
// shows at once, even during play, and hides itself.
class PopupRankUp final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupRankUp";

    // Positions are 0-based; an old one of -1 is the player's arrival on the board.
    static void Show(std::string board, int oldRank, int newRank);
    bool UseDefaultPopupTransition() const override { return false; }

private:
    void Play(const std::string& board, int oldRank, int newRank);
    void refreshRankText();
    Step AutoHide();
    void onDisable() override;

    Ref<UIBannerPop> banner;
    Ref<Text> titleTxt, rankTxt;
    float autoHideSeconds = 3.6f, rollDelay = 0.3f, rollDuration = 0.6f, arrivePunch = 1.2f;
    SfxType sfx = SfxType::Win;
    Ref<Image> dim;
    float dimAlpha = 0.5f, dimFadeIn = 0.25f, dimFadeOut = 0.5f;
    Ref<Image> burst;
    float burstAlpha = 0.5f, burstScaleFrom = 0.55f, burstGrow = 0.55f;
    FIELDS_WITH(CommonUIBase, banner, titleTxt, rankTxt, autoHideSeconds, rollDelay, rollDuration,
                arrivePunch, sfx, dim, dimAlpha, dimFadeIn, dimFadeOut, burst, burstAlpha, burstScaleFrom,
                burstGrow)

    std::string _board;
    int _fromRank = 0, _toRank = 0, _shown = 0;
    bool _arrival = false;
    StepHandle _autoHide;
    Tween _roll;
};

// What the two rank-up popups share: the wait for the loading page and the board's title.
class RankUpPresenter {
public:
    // The in-game loading page goes first, for at most 10 s; then `show` runs after `settle` seconds.
    static void whenClear(double settle, Callback show);
    // The localized title; the stage board is named by `stageKey`, which may be empty.
    static std::string title(const std::string& board, bool arrival, std::string_view stageKey);
};

} // namespace qv
