/*
 * Plays a short banner for a new rank: Show waits for the in-game loading page, then hands over to
 * Play on the popup that is already open or on a newly opened one. Play starts the number roll and
 * the fades and restarts the AutoHide step, which fades the images out and hides the popup.
 * onDisable stops that step and the roll and resets colours and scales, however the popup was
 * closed. The wait and the title are static helpers that the larger popup uses too.
 */
#include "game/online/popup_rank_up.h"

#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/online/rank_system.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/ui_banner_pop.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PopupRankUp)

namespace {

// The 10 s limit runs on unscaled time, so a paused game does not stretch it. A root that is gone
// counts as clear, and the settle time is waited even after the limit.
Step afterLoading(double settle, Callback show) {
    const double start = Time::unscaledTime();
    const auto clear = [start] {
        const GameRoot* root = GameRoot::GetInstance();
        return !root || !root->IsInGameLoadingVisible() || Time::unscaledTime() - start >= 10;
    };
    co_await until(clear);
    co_await realSeconds(settle);
    show();
}

} // namespace

// Without a loading page `show` runs inside this call and the settle time is skipped. Otherwise
// the root runs the step, as no popup need exist yet.
void RankUpPresenter::whenClear(double settle, Callback show) {
    GameRoot* root = GameRoot::GetInstance();
    if (root && root->IsInGameLoadingVisible())
        root->start(afterLoading(settle, std::move(show)));
    else
        show();
}

std::string RankUpPresenter::title(const std::string& board, bool arrival, std::string_view stageKey) {
    const std::string_view key = board == RankSystem::BOSS_TYPE   ? "Menu_Boss"
                                 : board == RankSystem::HUNT_TYPE ? "Menu_Hunt"
                                                                  : stageKey;
    const std::string name = key.empty() ? "" : localize(key);
    std::string title = localize(arrival ? "Rank_Up_Enter_Title" : "Rank_Up_Title", name);
    // An empty name can leave blanks at the front. A title of blanks alone gives npos, which the
    // min turns into the full length, so all of it is erased.
    title.erase(0, std::min(title.find_first_not_of(" \t"), title.size()));
    return title;
}

void PopupRankUp::Show(std::string board, int oldRank, int newRank) {
    if (!GameRoot::GetInstance()) return;
    RankUpPresenter::whenClear(0.25, [board, oldRank, newRank] {
        // Checked only now, as the wait may have lasted seconds.
        if (!UISystem::exists()) return;
        if (PopupRankUp* shown = ui().GetUI<PopupRankUp>(); shown && shown->node().activeSelf())
            return shown->Play(board, oldRank, newRank);
        ui().OpenUI<PopupRankUp>([=](PopupRankUp& opened) { opened.Play(board, oldRank, newRank); });
    });
}

void PopupRankUp::Play(const std::string& board, int oldRank, int newRank) {
    // A new climb on the board already showing continues the banner: positions 9 to 6 and then 6
    // to 3 keep "from" at 10 and roll on to 4, without a second sound or fade-in.
    const bool refreshing = _autoHide.running() && _board == board;
    _board = board;
    _arrival = oldRank < 0;
    if (!refreshing) _fromRank = (_arrival ? newRank : oldRank) + 1;
    _toRank = newRank + 1;
    if (titleTxt) titleTxt->setText(RankUpPresenter::title(board, _arrival, ""));

    _roll.kill();
    if (!refreshing) _shown = _fromRank;
    refreshRankText();
    _roll = tweenValue<float>(
                node(), [this] { return static_cast<float>(_shown); },
                [this](float value) {
                    _shown = static_cast<int>(std::lround(value));
                    refreshRankText();
                },
                static_cast<float>(_toRank), rollDuration)
                .delay(rollDelay)
                .ease(Ease::OutCubic)
                .unscaled()
                .onComplete([this] {
                    if (!rankTxt || arrivePunch <= 1) return;
                    rankTxt->node().setScale(1);
                    punchScale(rankTxt->node(), Vec2(arrivePunch - 1), 0.25f, 1, 0.5f).unscaled();
                });

    if (dim && !refreshing) {
        dim->color.a = 0;
        tweenMember(*dim, dim->color.a, dimAlpha, dimFadeIn).unscaled();
    }
    if (burst) {
        burst->node().setScale(burstScaleFrom);
        tweenScale(burst->node(), 1, burstGrow).ease(Ease::OutCubic).unscaled();
        if (!refreshing) {
            burst->color.a = 0;
            tweenMember(*burst, burst->color.a, burstAlpha, dimFadeIn).unscaled();
        }
    }
    if (banner) banner->Play();
    if (!refreshing) Sound_manager::PlaySfx(sfx);
    restart(_autoHide, AutoHide());
}

void PopupRankUp::refreshRankText() {
    if (!rankTxt) return;
    rankTxt->setText(_arrival ? localize("Rank_Up_Enter_Desc", _shown)
                              : localize("Rank_Up_Desc", _fromRank, _shown));
}

Step PopupRankUp::AutoHide() {
    // The clamp keeps the first wait from going negative and the total at autoHideSeconds: by
    // default 3.1 s, then a 0.5 s fade.
    const float fade = std::clamp(dimFadeOut, 0.f, autoHideSeconds);
    co_await realSeconds(autoHideSeconds - fade);
    if (dim) tweenMember(*dim, dim->color.a, 0.f, fade).unscaled();
    if (burst) tweenMember(*burst, burst->color.a, 0.f, fade).unscaled();
    co_await realSeconds(fade);
    Hide();
}

void PopupRankUp::onDisable() {
    _autoHide.stop();
    _roll.kill();
    if (rankTxt) rankTxt->node().setScale(1);
    if (dim) dim->color.a = 0;
    if (burst) {
        burst->color.a = 0;
        burst->node().setScale(1);
    }
    CommonUIBase::onDisable();
}

} // namespace qv
