/*
 * Leads a new player through a sequence of guide steps that ends with the unit-count upgrade. Init
 * starts a gate that waits for the load, the boot and the overlay, picks the first step from saved
 * progress and goes through begin to SetStep. A step is a coroutine that polls the game's state,
 * points a hand or the arrow at the next control, and calls SetStep once its goal is met, which
 * stops that routine and starts the next. The end goes through complete, which marks the save and
 * shows the whole lobby.
 */
#include "game/progress/tutorial_system.h"

#include "base/log.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/economy/ingame_hud_ui.h"
#include "game/economy/upgrade_ingame.h"
#include "game/economy/upgrade_system.h"
#include "game/guns/gun_item_list.h"
#include "game/guns/gun_system.h"
#include "game/guns/popup_gun.h"
#include "game/lobby/page_main.h"
#include "game/modes/speed_run_manager.h"
#include "game/modes/speed_run_screens.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/rank_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/popup_daily_check.h"
#include "game/progress/tutorial_overlay.h"
#include "game/rebirth/popup_rebirth.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

PopupTutorialOverlay* overlay() {
    return PopupTutorialOverlay::Get();
}

// Points a hand of the overlay, or hides it when `target` is null.
void point(Ref<TutorialHand_UI> PopupTutorialOverlay::*hand, Node* target) {
    // A pointer to member lets one function serve every hand. When the overlay is not open yet or
    // lacks the hand, the call does nothing, and a polling step simply tries again at its next
    // check.
    if (PopupTutorialOverlay* shown = overlay(); shown && (shown->*hand))
        target ? (shown->*hand)->Show(target) : (shown->*hand)->Hide();
}

void hide(Ref<TutorialHand_UI> PopupTutorialOverlay::*hand) {
    point(hand, nullptr);
}

void hideArrow() {
    if (PopupTutorialOverlay* shown = overlay(); shown && shown->ArrowMerge)
        shown->ArrowMerge->node().setActive(false);
}

PageMain* lobby() {
    return PageMain::find();
}

void revealLobbyButton(Ref<Node> PageMain::*button) {
    if (PageMain* page = lobby()) page->ShowLobbyButton(page->*button);
}

void showAllLobbyButtons() {
    if (PageMain* page = lobby()) page->SetLobbyButtonsActive(true);
}

Node* lobbyButton(Ref<Node> PageMain::*button) {
    PageMain* page = lobby();
    return page ? (page->*button).get() : nullptr;
}

template <class T>
T* openUI() {
    return UISystem::exists() && ui().isOpen<T>() ? ui().GetUI<T>() : nullptr;
}

Rebirth_Panel_UI* rebirthPanel() {
    // Unlike openUI, this does not ask whether the popup is open, so complete can reach the panel
    // of a closed one too.
    PopupRebirth* popup = UISystem::exists() ? ui().GetUI<PopupRebirth>() : nullptr;
    return popup ? &popup->Panel() : nullptr;
}

std::vector<int> ownedGunGrades() {
    std::vector<int> grades;
    // An entry below 0 stays in the list as -1, so an index here is still the slot number that
    // MergePair returns and gunMergeStep looks up in the grid.
    for (const int gun : GameRoot::Instance().gunSystem().Owned_Gun_list())
        grades.push_back(gun < 0 ? -1 : GunSystem::GradeOf(gun));
    return grades;
}

int ownedGunCount(const std::vector<int>& grades) {
    return static_cast<int>(std::ranges::count_if(grades, [](int grade) { return grade >= 0; }));
}

bool ownsMergedGun(const std::vector<int>& grades) {
    return std::ranges::any_of(grades, [](int grade) { return grade > 0; });
}

int unitCountLv() {
    RebirthSystem* rebirth = RebirthSystem::Sys();
    return rebirth ? rebirth->GetLv(TutorialSystem::UnitCountAxis) : 0;
}

Wait checkAgain() {
    return seconds(TutorialSystem::CheckInterval);
}

} // namespace

TutorialSystem::~TutorialSystem() {
    // The routine runs on the game root but uses this object, so it must not outlive it.
    _running.stop();
}

TutorialSystem* TutorialSystem::Sys() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? &root->tutorialSystem() : nullptr;
}

TutorialStep TutorialSystem::ResolveStartStep(const Progress& progress) {
    // A rebirth takes the Power level back to 0 and a merged gun may have been merged on, so a player who has
    // rebirthed is past every earlier step whatever those say.
    if (progress.rebirthCount < 1) {
        // The goals are checked in step order, and the first one not met decides. With the Power
        // and challenge goals met and no rebirth, grades {0, 0} give GunMerge, {0, -1} give
        // GunOpen, and {1, -1} give Rebirth, since any grade above 0 counts as merged.
        if (progress.powerLv < PowerGuideLv) return TutorialStep::Upgrade;
        if (!progress.challengeManager || progress.challengeStage < 1) return TutorialStep::Challenge;
        if (!ownsMergedGun(progress.gunGrades))
            return ownedGunCount(progress.gunGrades) < 2 ? TutorialStep::GunOpen : TutorialStep::GunMerge;
        return TutorialStep::Rebirth;
    }
    // No value means that there was no rebirth system to ask, which is not taken as a finished
    // guide.
    if (!progress.unitCountLv) return TutorialStep::UnitAdd;
    return *progress.unitCountLv > 0 ? TutorialStep::Done : TutorialStep::UnitAdd;
}

std::optional<std::pair<int, int>> TutorialSystem::MergePair(const std::vector<int>& gunGrades) {
    // Takes the lowest slot that has an equal later on, and the nearest such equal: {2, 0, -1, 0}
    // gives (1, 3). The same list gives the same pair, so the arrow is not restarted at each poll.
    for (size_t into = 0; into < gunGrades.size(); ++into) {
        if (gunGrades[into] < 0) continue;
        for (size_t from = into + 1; from < gunGrades.size(); ++from)
            if (gunGrades[from] == gunGrades[into])
                return std::pair(static_cast<int>(into), static_cast<int>(from));
    }
    return std::nullopt;
}

TutorialSystem::Progress TutorialSystem::ReadProgress() {
    const ProgressionDataModel& saved = UserDataSystem::Get<ProgressionDataModel>();
    Progress progress{.powerLv = UpgradeSystem::Lv_return(Upgrade_type::Power),
                      .challengeManager = SpeedRun_manager::instance() != nullptr,
                      .challengeStage = SpeedRun_manager::Stage_Now(),
                      .gunGrades = ownedGunGrades(),
                      .rebirthCount = saved.RebirthCount};
    if (RebirthSystem::Sys()) progress.unitCountLv = unitCountLv();
    return progress;
}

void TutorialSystem::Init() {
    // Writes down a clear that came before the save model existed, because clearedInSave looks
    // only at the model once there is one.
    if (_clearedBeforeLoad) markCleared();
    if (GameRoot* root = GameRoot::GetInstance()) _running = root->start(gate());
}

Step TutorialSystem::gate() {
    const auto ready = [] {
        const PopupTutorialOverlay* shown = overlay();
        return GameRoot::LoadComplete() && GameRoot::BootFinished() && shown &&
               shown->node().activeInHierarchy();
    };
    // What follows reads the save and drives the overlay, so nothing is decided before both are
    // ready.
    co_await until(ready);
    const TutorialStep start = clearedInSave() ? TutorialStep::Done : ResolveStartStep(ReadProgress());
    if (start == TutorialStep::Done) {
        complete();
        co_return;
    }
    // Until this is set, SetCleared only marks the guide as cleared, which the gate reads above,
    // and LobbyBuilt leaves the page alone.
    _begun = true;
    begin(start);
}

void TutorialSystem::begin(TutorialStep step) {
    // A launch with no gift to claim opens no daily check, and its button is simply there.
    if (!ui().isOpen<PopupDailyCheck>()) _dailyCheckRevealed = true;
    // Taken up past the challenge, the guide shows again what the player had seen arrive.
    if (step > TutorialStep::Challenge) challengeButton_ = {.shown = true, .presented = true};
    // This hides the lobby's buttons before showing those reached, so it has to run before
    // SetStep, which shows them all from the rebirth on.
    if (PageMain* page = lobby()) showReached(*page);
    if (PopupTutorialOverlay* shown = overlay()) shown->HideAll();
    SetStep(step);
}

void TutorialSystem::showReached(PageMain& page) {
    page.SetLobbyButtonsActive(false);
    page.ShowLobbyButton(page.Setting_Btn_obj);
    if (_dailyCheckRevealed) page.ShowLobbyButton(page.DailyCheck_Btn_obj);
    if (challengeButton_.shown) reveal(challengeButton_, &page, page.SpeedRun_Btn_obj);
    if (gunButton_.shown) reveal(gunButton_, &page, page.Gun_Btn_obj);
}

// The first time it shows on a lobby, the button arrives with its presentation.
void TutorialSystem::reveal(Reached& reached, PageMain* page, Node* button) {
    // Recorded even when there is no lobby to show it on. `presented` then stays false, and the
    // next page built during the early steps still gets the button with its presentation.
    reached.shown = true;
    if (!page || !button) return;
    page->ShowLobbyButton(button, !reached.presented);
    reached.presented = true;
}

void TutorialSystem::LobbyBuilt(PageMain& page) {
    TutorialSystem* system = Sys();
    // A lobby built during the early steps is cut down to the buttons reached so far. From the
    // rebirth on it is left whole.
    if (system && system->_begun && !system->IsCleared() && system->CurrentStep < TutorialStep::Rebirth)
        system->showReached(page);
}

void TutorialSystem::SetStep(TutorialStep step) {
    // The steps call this from inside their own coroutine, so it stops its caller too. A step
    // therefore does nothing after SetStep but return.
    stopRoutines();
    CurrentStep = step;
    if (step > TutorialStep::GunMerge) showAllLobbyButtons();
    if (step == TutorialStep::Done) return complete();
    try {
        AppsFlyerInit::SendLog_Tutorial(0, static_cast<int>(step));
    } catch (const std::exception& error) {
        // A failed log is only noted, so that it cannot keep the step's routine from starting.
        logWarning("[AppsFlyer] m_tutorial log failed: {}", error.what());
    }
    if (GameRoot* root = GameRoot::GetInstance()) _running = root->start(routineOf(step));
}

void TutorialSystem::complete() {
    CurrentStep = TutorialStep::Done;
    markCleared();
    if (PopupTutorialOverlay* shown = overlay()) shown->HideAll();
    if (Rebirth_Panel_UI* panel = rebirthPanel()) panel->SetUpgradeLockExcept(-1);
    showAllLobbyButtons();
    if (RankSystem::IsLoggedIn()) RankSystem::SubmitScore(true);
    stopRoutines();
}

// The early flag counts only while there is no save model.
bool TutorialSystem::clearedInSave() const {
    const SystemDataModel* saved = UserDataSystem::find<SystemDataModel>();
    return saved ? saved->TutorialCleared : _clearedBeforeLoad;
}

void TutorialSystem::markCleared() {
    if (SystemDataModel* saved = UserDataSystem::find<SystemDataModel>())
        saved->TutorialCleared = true;
    else
        _clearedBeforeLoad = true;
}

void TutorialSystem::SetCleared() {
    markCleared();
    if (_begun && CurrentStep != TutorialStep::Done) {
        stopRoutines();
        complete();
    }
}

void TutorialSystem::stopRoutines() {
    _running.stop();
}

void TutorialSystem::SetGuidePaused(bool paused) {
    TutorialSystem* system = Sys();
    if (!system) return;
    // The routine is not stopped. Steps that ask blocked() point at nothing while this is set, and
    // their first check after the pause brings the hand back, so resuming needs no call of its
    // own.
    system->_guidePaused = paused;
    if (PopupTutorialOverlay* shown = paused ? overlay() : nullptr) shown->HideAll();
}

void TutorialSystem::RevealDailyCheckButton() {
    TutorialSystem* system = Sys();
    if (!system) return;
    // Kept even when the guide has not begun, so that showReached includes the button once it
    // does.
    system->_dailyCheckRevealed = true;
    // From the rebirth on the whole lobby shows, and revealing one button would hide all the others.
    if (system->_begun && !system->IsCleared() && system->CurrentStep < TutorialStep::Rebirth)
        revealLobbyButton(&PageMain::DailyCheck_Btn_obj);
}

bool TutorialSystem::blocked() const {
    const PageMain* page = lobby();
    // An unlock cue playing in the lobby holds the hands back just as a pause does.
    return _guidePaused || (page && page->IsUnlockCuePlaying());
}

Step TutorialSystem::routineOf(TutorialStep step) {
    switch (step) {
    case TutorialStep::Upgrade: return upgradeStep();
    case TutorialStep::Challenge: return challengeStep();
    case TutorialStep::GunOpen: return gunOpenStep();
    case TutorialStep::GunBuy: return gunBuyStep();
    case TutorialStep::GunMerge: return gunMergeStep();
    case TutorialStep::Rebirth: return rebirthStep();
    // Done does not come this way, because SetStep passes it to complete first.
    case TutorialStep::UnitAdd:
    case TutorialStep::Done: break;
    }
    return unitAddStep();
}

Upgrade_Ingame* TutorialSystem::powerButton() {
    // The HUD is searched only while no button is held, as upgradeStep asks at every check.
    if (_powerButton) return _powerButton;
    IngameHud_UI* hud = UISystem::exists() ? ui().GetUI<IngameHud_UI>() : nullptr;
    if (!hud) return nullptr;
    for (Upgrade_Ingame* button : hud->node().allInChildren<Upgrade_Ingame>())
        if (button->type == Upgrade_type::Power) return (_powerButton = button).get();
    return nullptr;
}

Step TutorialSystem::upgradeStep() {
    while (UpgradeSystem::Lv_return(Upgrade_type::Power) < PowerGuideLv) {
        Upgrade_Ingame* button = powerButton();
        // The hand shows only while the next level can be paid for, so it comes and goes as the
        // player earns and spends.
        const bool affordable = CurrencySystem::Money() >= UpgradeSystem::Price_return(Upgrade_type::Power);
        point(&PopupTutorialOverlay::Hand_Challenge,
              !blocked() && affordable && button ? &button->node() : nullptr);
        co_await checkAgain();
    }
    hide(&PopupTutorialOverlay::Hand_Challenge);
    SetStep(TutorialStep::Challenge);
}

Step TutorialSystem::challengeStep() {
    const auto challengeDone = [] {
        return SpeedRun_manager::instance() && SpeedRun_manager::Stage_Now() >= 1;
    };
    const auto roundWon = [] {
        return UserDataSystem::Get<ProgressionDataModel>().StageValueMax >= StageValue_1_2;
    };
    while (!roundWon()) co_await checkAgain();
    while (!Gamemanager::is_gaming) co_await checkAgain();
    // The button arrives only after the round is won and a game is running, so its presentation
    // does not play before then.
    reveal(challengeButton_, lobby(), lobbyButton(&PageMain::SpeedRun_Btn_obj));
    while (!challengeDone()) {
        Node* target = nullptr;
        if (!blocked()) {
            const PopupSpeedRunStart* popup = openUI<PopupSpeedRunStart>();
            // Once the start popup is open, the hand moves from the lobby's button to the one that
            // enters the challenge.
            target = popup ? popup->Enter_Btn_obj.get() : lobbyButton(&PageMain::SpeedRun_Btn_obj);
        }
        point(&PopupTutorialOverlay::Hand_Challenge, target);
        co_await checkAgain();
    }
    SetStep(TutorialStep::GunOpen);
}

Step TutorialSystem::gunOpenStep() {
    // The challenge step ends without hiding its hand, so it is taken down here.
    hide(&PopupTutorialOverlay::Hand_Challenge);
    reveal(gunButton_, lobby(), lobbyButton(&PageMain::Gun_Btn_obj));
    // A popup that is open already ends this step at once, without the hand showing.
    while (!openUI<PopupGun>()) {
        point(&PopupTutorialOverlay::Hand_GunOpen, blocked() ? nullptr : lobbyButton(&PageMain::Gun_Btn_obj));
        co_await checkAgain();
    }
    hide(&PopupTutorialOverlay::Hand_GunOpen);
    SetStep(TutorialStep::GunBuy);
}

Step TutorialSystem::gunBuyStep() {
    // A player sent back from the merge who still owns more than the starting count passes
    // straight through.
    while (ownedGunCount(ownedGunGrades()) <= StartingGunCount) {
        const PopupGun* popup = openUI<PopupGun>();
        if (!popup) {
            hide(&PopupTutorialOverlay::Hand_GunBuy);
            // With the popup closed its draw button is out of reach, so the guide goes back to the
            // step that leads there from the lobby.
            SetStep(TutorialStep::GunOpen);
            co_return;
        }
        point(&PopupTutorialOverlay::Hand_GunBuy, popup->DrawBtn() ? &popup->DrawBtn()->node() : nullptr);
        co_await checkAgain();
    }
    hide(&PopupTutorialOverlay::Hand_GunBuy);
    SetStep(TutorialStep::GunMerge);
}

Step TutorialSystem::gunMergeStep() {
    while (!ownsMergedGun(ownedGunGrades())) {
        const PopupGun* popup = openUI<PopupGun>();
        if (!popup) {
            hideArrow();
            SetStep(TutorialStep::GunOpen);
            co_return;
        }
        const Gun_Item_List* grid = Gun_Item_List::Instance;
        const auto pair = MergePair(ownedGunGrades());
        // The drag goes from the later slot to the earlier one. Both are null without a pair or a
        // grid, and the arrow is then hidden.
        Node* into = pair && grid ? grid->GetSlotRect(pair->first) : nullptr;
        Node* from = pair && grid ? grid->GetSlotRect(pair->second) : nullptr;
        if (PopupTutorialOverlay* shown = overlay(); shown && shown->ArrowMerge) {
            TutorialArrow_UI& arrow = *shown->ArrowMerge;
            if (into && from && TutorialArrow_UI::CanBeDragged(*from, *into)) {
                // Activated before SetTargets, which starts the loop only on an active node.
                // Unchanged targets are not set again, as that would restart the motion at every
                // check.
                arrow.node().setActive(true);
                if (arrow.target0 != from || arrow.target1 != into) arrow.SetTargets(from, into);
            } else {
                arrow.node().setActive(false);
            }
        }
        // The hand and the arrow take turns: without two equal guns there is nothing to drag, so
        // the hand asks for another draw.
        point(&PopupTutorialOverlay::Hand_GunBuy,
              pair ? nullptr : (popup->DrawBtn() ? &popup->DrawBtn()->node() : nullptr));
        co_await checkAgain();
    }
    hideArrow();
    SetStep(TutorialStep::Rebirth);
}

Step TutorialSystem::rebirthStep() {
    // The merge step can end with this hand still up, when its last check found no pair.
    hide(&PopupTutorialOverlay::Hand_GunBuy);
    while (!ContentsOpenSystem::ContentsOpenCheck(ContentsOpenType::Rebirth)) co_await checkAgain();
    while (!Gamemanager::is_gaming) co_await checkAgain();
    while (UserDataSystem::Get<ProgressionDataModel>().RebirthCount < 1) {
        Node* target = nullptr;
        if (!blocked()) {
            if (ui().isOpen<PopupRebirth>()) {
                const Rebirth_Panel_UI& panel = *rebirthPanel();
                // The rebirth takes two presses, so the hand moves on once the confirmation is
                // open.
                target = panel.Is_RebirthConfirmOpen() ? panel.Rebirth_Start_Btn_obj.get()
                                                       : panel.Rebirth_Btn_obj.get();
            } else {
                target = lobbyButton(&PageMain::Rebirth_Btn_obj);
            }
        }
        point(&PopupTutorialOverlay::Hand_Rebirth, target);
        co_await checkAgain();
    }
    hide(&PopupTutorialOverlay::Hand_Rebirth);
    SetStep(TutorialStep::UnitAdd);
}

Step TutorialSystem::unitAddStep() {
    // The level also reads as 0 while there is no rebirth system, so the step waits then rather
    // than finishing.
    while (unitCountLv() == 0) {
        if (ui().isOpen<PopupRebirth>()) {
            // The lobby's button lies under the popup now.
            hide(&PopupTutorialOverlay::Hand_Rebirth);
            Rebirth_Panel_UI& panel = *rebirthPanel();
            // Set at each check, so it also holds after the popup has been closed and opened
            // again.
            panel.SetUpgradeLockExcept(UnitCountAxis);
            const Rebirth_Upgrade_Item* item = panel.FindUpgradeItem(UnitCountAxis);
            Node* button = item && item->Upgrade_btn ? &item->Upgrade_btn->node() : nullptr;
            point(&PopupTutorialOverlay::Hand_UnitAdd, blocked() ? nullptr : button);
        } else {
            // The two hands change places with the popup, so a hand from the other state does not
            // linger.
            hide(&PopupTutorialOverlay::Hand_UnitAdd);
            point(&PopupTutorialOverlay::Hand_Rebirth,
                  blocked() ? nullptr : lobbyButton(&PageMain::Rebirth_Btn_obj));
        }
        co_await checkAgain();
    }
    hide(&PopupTutorialOverlay::Hand_UnitAdd);
    if (Rebirth_Panel_UI* panel = rebirthPanel()) panel->SetUpgradeLockExcept(-1);
    while (ui().isOpen<PopupRebirth>()) co_await checkAgain();
    // Reached only after the popup has closed, so complete brings back the lobby when nothing of
    // the rebirth screen is in front of it.
    SetStep(TutorialStep::Done);
}

} // namespace qv
