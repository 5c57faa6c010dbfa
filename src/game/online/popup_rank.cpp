/*
 * Shows the leaderboard as the top list or the places around the player. A reload starts two
 * requests, for the list and for the player's own entry, which may answer in either order. Each
 * answer is kept, redrawn through showList and counted by countIn, which ends the loading state
 * and scrolls after the second. The request number ties answers to their reload.
 */
#include "game/online/popup_rank.h"

#include "base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "game/online/popup_nickname_change.h"
#include "game/online/rank_rows.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PopupRank)

bool PopupRank::IsPanelOpen() {
    if (!UISystem::exists()) return false;
    const PopupRank* popup = ui().GetUI<PopupRank>();
    return popup && popup->node().activeInHierarchy();
}

void PopupRank::onEnable() {
    CommonUIBase::onEnable();
    ReloadTop30();
}

void PopupRank::OnClick_ChangeNickname() {
    ui().OpenUI<PopupNicknameChange>();
}

void PopupRank::reload(ViewMode mode) {
    _currentMode = mode;
    const bool top = mode == ViewMode::Top30;
    setActive(Top30_Enable_obj, top);
    setActive(Top30_Disable_obj, !top);
    setActive(AroundMe_Enable_obj, !top);
    setActive(AroundMe_Disable_obj, top);

    // Answers to an earlier reload are ignored. If the player switches views while request 1 is
    // open, request_ becomes 2, and the late answers neither fill rows nor count towards the new
    // load.
    const int request = ++request_;
    list_.reset(), mine_.reset();
    setActive(Loading_obj, true);
    setActive(Empty_obj, false);
    if (!RankSystem::IsAvailable()) {
        logWarning("[PopupRank] Reload blocked.");
        return restart(snap_, closeSoon());
    }
    if (!RankSystem::IsLoggedIn()) {
        logWarning("[PopupRank] Reload skipped: not logged in.");
        setActive(Loading_obj, false);
        // No request will refill the rows here, so those of the previous list are hidden.
        for (const auto& row : User_Info_list) setActive(row.get(), false);
        return;
    }

    // Set before the requests start, since an answer that came at once would be counted against
    // the old number.
    _loadingCount = 2;
    const Ref<PopupRank> self = this;
    const auto current = [self, request] { return self && self->request_ == request; };
    auto onList = [self, current](RankSystem::Entries entries) {
        if (!current()) return;
        self->_myIndex = -1;
        if (entries) self->list_ = std::move(entries), self->showList();
        self->countIn();
    };
    auto onMine = [self, current](std::optional<RankSystem::Entry> entry) {
        if (!current()) return;
        if (entry && self->My_Info) {
            const std::string name =
                entry->DisplayName.empty() ? RankSystem::PlayFab_DisplayName() : entry->DisplayName;
            self->My_Info->Relaod(entry->Position, name, entry->StatValue, true);
        }
        // Whichever answer comes second completes the picture: showList does nothing without a
        // list and leaves out the player's entry until it is known.
        if (entry) self->mine_ = entry, self->showList();
        self->countIn();
    };
    top ? RankSystem::LoadStageLeaderboard(onList) : RankSystem::LoadAroundMeLeaderboard(onList);
    RankSystem::LoadMyStageRank(onMine);
}

// A board can answer the player's own place before its list has caught up with the player's new score: the
// list then shows the player where the board says they stand, above those they have passed.
void PopupRank::showList() {
    if (!list_) return;
    // A copy, because the corrections below must start from the board's own answer when showList
    // runs again.
    std::vector<RankSystem::Entry> entries = *list_;
    // A player without a score or a place is not worked into the list.
    if (mine_ && mine_->StatValue > 0 && mine_->Position >= 0) {
        const auto listed = std::ranges::find_if(
            entries, [&](const auto& entry) { return entry.PlayFabId == mine_->PlayFabId; });
        const bool found = listed != entries.end();
        // Listed with an older, lower score, or absent from the top list though the place fits the
        // rows. Places count from 0, so with 30 rows place 29 still fits and 30 does not.
        const bool behind =
            found ? listed->StatValue < mine_->StatValue
                  : _currentMode == ViewMode::Top30 && mine_->Position < std::ssize(User_Info_list);
        if (behind) {
            RankSystem::Entry mine = *mine_;
            if (mine.DisplayName.empty()) mine.DisplayName = RankSystem::PlayFab_DisplayName();
            const int was = found ? listed->Position : std::numeric_limits<int>::max();
            if (found) entries.erase(listed);
            // Only those the player has passed move down. From place 7 to place 4, the entries at
            // 4, 5 and 6 become 5, 6 and 7, and those from 8 on stay. A player who was not listed
            // pushes down everyone from the new place on.
            for (RankSystem::Entry& passed : entries)
                if (passed.Position >= mine.Position && passed.Position < was) ++passed.Position;
            entries.insert(std::ranges::find_if(
                               entries, [&](const auto& entry) { return entry.Position > mine.Position; }),
                           mine);
        }
    }
    _myIndex = fillRankRows(User_Info_list, entries);
}

void PopupRank::countIn() {
    // Failed answers count as well, so the loading sign goes away even when neither request
    // brought anything.
    if (--_loadingCount > 0) return;
    _loadingCount = 0;
    setActive(Loading_obj, false);
    setActive(Empty_obj, std::ranges::none_of(User_Info_list, [](const auto& row) {
                  return row && row->node().activeSelf();
              }));
    // The popup may have been closed while the answers were on their way, and then there is
    // nothing to scroll.
    if (node().activeInHierarchy()) restart(snap_, snap());
}

// Not from inside its own opening, which would show it again.
Step PopupRank::closeSoon() {
    co_await nextFrame();
    Hide();
}

// After the rows have been laid out, so that the scroll view knows their places.
Step PopupRank::snap() {
    co_await nextFrame();
    Scene::layoutNow();
    ScrollView* scroll = Scroll_Rect;
    if (!scroll) co_return;
    // The index may be -1, lie past the rows or meet an empty row reference; in those cases the
    // view scrolls to 0, as it does for the top list.
    const bool centre = _currentMode == ViewMode::AroundMe && _myIndex >= 0 &&
                        _myIndex < std::ssize(User_Info_list) && User_Info_list[_myIndex];
    if (centre)
        scroll->reveal(User_Info_list[_myIndex]->node());
    else
        scroll->scrollTo(0);
}

} // namespace qv
