/*
 * Shows the daily-check cycle as a set of slots and passes a tap on one of them to the daily check
 * system, which decides whether the claim succeeds. A tap goes from the slot up to the popup, and
 * after a successful claim the popup redraws every slot from the system, so no claim state is kept
 * here. Closing can claim as well, when that was asked for beforehand.
 */
#include "game/progress/popup_daily_check.h"

#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/progress/tutorial_system.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"

namespace qv {

REGISTER_COMPONENT(DailyCheck_Reward)
REGISTER_COMPONENT(PopupDailyCheck)

namespace {

DailyCheckSystem& dailyCheck() {
    return GameRoot::Instance().dailyCheckSystem();
}

} // namespace

void DailyCheck_Reward::Reload(DailyCheck_status status, int dia) {
    setActive(Getable_obj, status == DailyCheck_status::Getable);
    setActive(Geted_obj, status == DailyCheck_status::Geted);
    if (status == DailyCheck_status::Getable) node().moveToFront();
    if (Value_txt) Value_txt->setText(std::to_string(dia));
    if (dayLabel) dayLabel->setText(localize("Daily_Day", Date + 1));
}

void DailyCheck_Reward::Click() {
    if (auto* popup = node().findInParents<PopupDailyCheck>())
        popup->OnClickSlot(Date, node().worldPosition());
}

void PopupDailyCheck::onCreate() {
    CommonUIBase::onCreate();
    // Reload takes the index in this list as the day, so the slots are sorted by their Date,
    // whatever order the layout gives.
    std::ranges::sort(Reward_list, {}, [](const auto& slot) { return slot->Day(); });
}

void PopupDailyCheck::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    Reload();
}

void PopupDailyCheck::Reload() {
    for (int day = 0; day < std::ssize(Reward_list); ++day)
        Reward_list[day]->Reload(dailyCheck().GetStatus(day), dailyCheck().GetDia(day));
    hint->setText(dailyCheck().HasClaimable() ? localize("Daily_Claim") : localize("Daily_Tomorrow"));
}

void PopupDailyCheck::OnClickSlot(int day, Vec2 position) {
    if (!dailyCheck().TryClaim(day, position)) return Sound_manager::PlaySfx(SfxType::Dont);
    Sound_manager::PlaySfx(SfxType::Purchase);
    Reload();
}

void PopupDailyCheck::Hide() {
    // The flag is cleared as it is read, so a second Hide neither claims nor reveals again.
    if (std::exchange(_forceClaimOnClose, false)) {
        claimSilently();
        TutorialSystem::RevealDailyCheckButton();
    }
    CommonUIBase::Hide();
}

void PopupDailyCheck::claimSilently() {
    const int day = dailyCheck().CheckNum();
    // Stands in when no slot carries the current day.
    Vec2 origin = node().worldPosition();
    for (const DailyCheck_Reward* slot : Reward_list)
        if (slot->Day() == day) origin = slot->node().worldPosition();
    if (dailyCheck().TryClaim(day, origin)) Sound_manager::PlaySfx(SfxType::Purchase);
}

} // namespace qv
