/*
 * Fills a small leaderboard with two tabs. The public reloads all end in load, which sets the tab
 * marks, hides the old rows and, if the board may be shown, asks for five entries; the answer
 * fills the rows and scrolls to the top. request_ numbers the loads, so an answer to an earlier
 * one is dropped. A login change reloads the current tab while the block is enabled.
 */
#include "game/online/rank_board_block.h"

#include "base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/battle/boulder_manager.h"
#include "game/online/rank_rows.h"
#include "game/progress/contents_open_system.h"
#include "game/tables/localize.h"
#include "game/ui/ui_collapse_section.h"

namespace qv {

REGISTER_COMPONENT(RankBoardBlock)

namespace {

Step scrollToTop(Ref<ScrollView> scroll) {
    // Rows have just been switched on, so the scroll waits a frame and forces a layout to work
    // with the new content height. The view is checked again after the wait.
    co_await nextFrame();
    Scene::layoutNow();
    if (ScrollView* view = scroll) view->scrollTo(0);
}

// The rankings open at their stage and after a first rebirth: what the player still lacks of the two.
std::string noBoardReason() {
    if (RankSystem::IsRankUnlocked()) return localize("Rank_Alert_NotLoggedIn");
    const std::string stage = ContentsOpenSystem::GetOpenDisplayName(ContentsOpenType::Rank);
    if (ContentsOpenSystem::RebirthCount() > 0) return localize("Alarm_StageUnlock", stage);
    // Without a manager the stage cannot be read and counts as not reached, so the text names both
    // conditions.
    const bool reached =
        Boulder_manager::instance &&
        Boulder_manager::Stage_Value_Max() >= ContentsOpenSystem::GetOpenStage(ContentsOpenType::Rank);
    return reached ? localize("Rank_Opens_Rebirth") : localize("Rank_Opens_StageAndRebirth", stage);
}

} // namespace

void RankBoardBlock::onEnable() {
    whileEnabled(RankSystem::OnLoginStateChanged.subscribe([this](bool) { Reload(); }));
}

void RankBoardBlock::ReloadTop5() {
    load(ViewMode::Top5);
}

void RankBoardBlock::ReloadAroundMe() {
    load(ViewMode::AroundMe);
}

void RankBoardBlock::Reload() {
    load(_currentMode);
}

void RankBoardBlock::load(ViewMode mode) {
    _currentMode = mode;
    const bool top = mode == ViewMode::Top5;
    setActive(Top5_Enable_obj, top);
    setActive(AroundMe_Disable_obj, top);
    setActive(Top5_Disable_obj, !top);
    setActive(AroundMe_Enable_obj, !top);

    // Counted up before the checks below, so even a load that stops there makes pending answers
    // stale.
    const int request = ++request_;
    setActive(Rank_Loading_obj, true);
    for (const auto& row : user_rank_ui) setActive(row.get(), false);
    const bool available = RankSystem::IsAvailable() && RankSystem::IsRankUnlocked();
    const bool ready = available && RankSystem::IsLoggedIn();
    setActive(Rank_Panel_obj, ready);
    if (Text* reason = NoBoard_txt) reason->setText(noBoardReason());
    if (UICollapseSection* section = Rank_Collapse) section->SetSectionVisible(ready);
    if (!ready) {
        setActive(Rank_Loading_obj, false);
        if (!logTag.empty())
            available ? logWarning("[{}] Reload skipped: not logged in.", logTag)
                      : logWarning("[{}] Reload blocked.", logTag);
        return;
    }

    const Ref<RankBoardBlock> self = this;
    const auto answered = [self, request](RankSystem::Entries entries) {
        // The answer may come after the block has gone, been hidden or started another load.
        if (!self || self->request_ != request || !self->node().activeInHierarchy()) return;
        // A failed answer leaves the index at -1 and the rows hidden, but still ends the loading
        // sign.
        self->_myIndex = -1;
        if (entries) self->_myIndex = fillRankRows(self->user_rank_ui, *entries);
        setActive(self->Rank_Loading_obj.get(), false);
        self->restart(self->scroll_, scrollToTop(self->Scroll_Rect));
    };
    RankSystem::LoadBoard(board, 5, !top, answered);
}

void RankBoardBlock::CenterOnMe() {
    ScrollView* scroll = Scroll_Rect;
    if (!scroll) return;
    // Without a row for the player the list goes to its top.
    if (_myIndex >= 0 && _myIndex < std::ssize(user_rank_ui) && user_rank_ui[_myIndex])
        scroll->reveal(user_rank_ui[_myIndex]->node());
    else
        scroll->scrollTo(0);
}

} // namespace qv
