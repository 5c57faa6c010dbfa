/*
 * Runs the lobby page: content locks, the rank button, the auto-upgrade looks, the Dia bank and
 * the showing of the lobby buttons. Newly opened content is queued in unlockQueue and keeps its
 * lock until its cue has been presented; the queue's event then reloads the locks and the red
 * dots. Events from the shop, settings and login refresh their own parts while the page is
 * enabled. Changes to the locks or buttons end by flushing the queue, so that waiting cues get a
 * chance to play.
 */
#include "game/lobby/page_main.h"

#include "engine/ui/text.h"
#include "game/battle/game_slider.h"
#include "game/boot/game_root.h"
#include "game/lobby/lobby_red_dot.h"
#include "game/lobby/tutorial_reveal.h"
#include "game/lobby/unlock_queue.h"
#include "game/online/rank_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/tutorial_system.h"
#include "game/settings/setting_system.h"
#include "game/shop/shop_system.h"
#include "game/ui/localize_string.h"
#include "game/ui/ui_order.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PageMain)

namespace {

// Paired by index with _lockedObjs, so both must keep the same order: the badge at index 2 belongs
// to Mine.
constexpr ContentsOpenType _lockTypes[] = {ContentsOpenType::Rebirth,   ContentsOpenType::Fish,
                                           ContentsOpenType::Mine,      ContentsOpenType::Boss,
                                           ContentsOpenType::Pet,       ContentsOpenType::Monster,
                                           ContentsOpenType::Adventure, ContentsOpenType::Skin};

void writeOpenStage(Node& badge, ContentsOpenType type) {
    const std::string stage = ContentsOpenSystem::GetOpenDisplayName(type);
    // A name of "-" leaves the badge's text as it is.
    if (auto* label = badge.findInChildren<Text>(); label && stage != "-") label->setText("Stage " + stage);
}

} // namespace

PageMain* PageMain::find() {
    // Null when there is no UI system or no such page, so callers must check.
    return UISystem::exists() ? ui().GetUI<PageMain>() : nullptr;
}

void PageMain::onCreate() {
    CommonUIBase::onCreate();
    for (Node* banner : {GameWin_obj, GameFail_obj, GameSkip_obj})
        if (banner) banner->getOrAdd<Canvas>().sortAt(UIOrder::ResultBanner);
    // Red dots are hidden while a cue plays, so they are reloaded here along with the locks.
    keep(unlockQueue->presented.subscribe([this] {
        ContentsLockReload();
        LobbyRedDot::ReloadAll();
    }));
    TutorialSystem::LobbyBuilt(*this);
}

void PageMain::onEnable() {
    whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { RefreshAutoUpgradeState(); }));
    whileEnabled(SettingSystem::OnAutoUpgradeChanged.subscribe([this] { RefreshAutoUpgradeState(); }));
    whileEnabled(RankSystem::OnLoginStateChanged.subscribe([this](bool) { RefreshRankButton(); }));
    // Changes made while the page was disabled raised no handler here, so the state is read
    // afresh.
    RefreshAutoUpgradeState();
    SettingSystem::showEcoMode(*this);
    RefreshDiaPigState();
    // A small device builds the page anew at every open, with every lock showing.
    ContentsLockReload();
}

void PageMain::ContentsLockReload() {
    for (size_t i = 0; i < std::min(_lockedObjs.size(), std::size(_lockTypes)); ++i)
        if (_lockedObjs[i]) refreshLock(*_lockedObjs[i], _lockTypes[i]);
    // The flush comes last, after every badge has had the chance to queue its cue.
    hideOutOfScopeButtons();
    RefreshRankButton();
    unlockQueue->TryFlushUnlockQueue();
}

// A button keeps its lock until its presentation has played.
void PageMain::refreshLock(Node& badge, ContentsOpenType type) {
    // A badge must be a direct child of the button it locks.
    Node& button = *badge.parent();
    // Has to run before locked is worked out, because a cue queued here keeps the lock on.
    // Adventure is left out, as hideOutOfScopeButtons hides its whole button.
    if (type != ContentsOpenType::Adventure && ContentsOpenSystem::OneTimeContentsOpenCheck(type))
        unlockQueue->EnqueueUnlockCue(button, &badge, false);

    // Content that is open but still has a cue waiting gives false || true, so it stays locked.
    // The reload after the presentation gives false || false and removes the badge.
    const bool locked = !ContentsOpenSystem::ContentsOpenCheck(type) || unlockQueue->HasPendingCue(button);
    badge.setActive(locked);
    if (locked) writeOpenStage(badge, type);
    for (Text* title : titlesOf(button, &badge)) title->setEnabled(!locked);
}

void PageMain::hideOutOfScopeButtons() {
    // Adventure is at index 6. The size check covers a page with fewer badges than types.
    const size_t adventure = std::ranges::find(_lockTypes, ContentsOpenType::Adventure) - _lockTypes;
    if (adventure < _lockedObjs.size() && _lockedObjs[adventure])
        _lockedObjs[adventure]->parent()->setActive(false);
}

// LobbyRedDot reads this to hold its dots back during a cue.
bool PageMain::IsUnlockCuePlaying() const {
    return unlockQueue->busy();
}

void PageMain::RefreshRankButton() {
    // While the group shows individually revealed buttons, a login change must not bring up the
    // rank button among them.
    if (!_btnGroup || !_btnGroup->anyRevealed()) setActive(Rank_Btn_obj, RankSystem::IsRankButtonVisible());
}

void PageMain::RefreshAutoUpgradeState() {
    const bool running = SettingSystem::IsAutoUpgradeActive();
    for (Node* object : _autoUpgradeActiveObjs) setActive(object, running);
    for (Node* object : _autoUpgradeIdleObjs) setActive(object, !running);
}

void PageMain::RefreshDiaPigState() {
    if (!GameRoot::LoadComplete()) return;
    const int most = ShopSystem::DiaPig_Max(), now = ShopSystem::DiaPig_DiaNow();
    const bool unlocked = ShopSystem::is_DiaPig_Unlock();
    // Without most > 0, a maximum of 0 would count as full, since 0 >= 0.
    const bool full = most > 0 && now >= most && unlocked;
    // A bank that does not fill has no gauge: an empty bar there reads as something broken.
    setActive(DiaPigFill.get(), unlocked);
    // The casts keep the fraction: 250 of 500 gives 0.5, where integer division would give 0.
    if (DiaPigFill)
        DiaPigFill->setFraction(most > 0 ? static_cast<float>(now) / static_cast<float>(most) : 0);
    setActive(DiaPigMaxRing, full);
    if (!DiaPigLabel) return;
    DiaPigLabel->color = full ? _diaPigMaxColor : _diaPigNormalColor;
    DiaPigLabel->setText(full ? "MAX" : localize("Menu_Pig"));
}

void PageMain::SetLobbyButtonsActive(bool active) {
    if (active) {
        // Restoring comes before RefreshRankButton, which does nothing while the group still has a
        // revealed button.
        if (_btnGroup) _btnGroup->restore();
        RefreshRankButton();
        unlockQueue->releaseHeldButtons();
    }
    setActive(_btnGroup, active);
    // Flushed only after the group is active again, so that a cue does not start on hidden
    // buttons.
    if (active) unlockQueue->TryFlushUnlockQueue();
}

void PageMain::ShowLobbyButton(Node* button, bool present) {
    // Nothing is queued when the group does not reveal the button.
    if (!button || !_btnGroup || !_btnGroup->reveal(*button)) return;
    // Only these two buttons get a cue here. They pass no badge, as there is no lock to take away;
    // other buttons are simply revealed.
    if (present && (button == SpeedRun_Btn_obj || button == Gun_Btn_obj))
        unlockQueue->EnqueueUnlockCue(*button, nullptr, true);
    unlockQueue->TryFlushUnlockQueue();
}

} // namespace qv
