/*
 * Runs the fish screen: it shows the squad's fish bonuses, offers a free and a premium draw, and
 * presents what was drawn. Draws made on the screen end in GrantAndShow, which puts the fish in
 * the tank and then plays its arrival; an ad reward that comes while the screen is closed grants
 * the fish without showing it. Texts and buttons are rebuilt from FishSystem on each show and,
 * while enabled, at its inventory event.
 */
#include "game/fish/popup_fish.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/admob.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/percent_text.h"
#include "game/fish/fish_draw_btn.h"
#include "game/fish/fish_look.h"
#include "game/fish/fish_system.h"
#include "game/fish/fish_tank.h"
#include "game/fish/new_fish_ui.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

// Percent that the fish bonuses are added to: a total of 30 shows as 155.
constexpr int baseCriticalDamage = 125;

FishSystem& fish() {
    return GameRoot::Instance().fishSystem();
}

void alertFullTank() {
    PopupToast::Alert(localize("Alarm_MaxFish"));
}

} // namespace

REGISTER_COMPONENT(PopupFish)
REGISTER_COMPONENT(PopupFishDrawInfo)

void PopupFish::onEnable() {
    CommonUIBase::onEnable();
    whileEnabled(FishSystem::OnInventoryChanged().subscribe([this] { ReloadAll(); }));
}

void PopupFish::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    _newFishUI->Hide();
    fishTank->ReloadList();
    ReloadAll();
}

void PopupFish::ReloadAll() {
    UpdateStatTexts();
    Gacha_Btn_UI_Reload();
}

void PopupFish::UpdateStatTexts() {
    const Vexnum criticalDamage = Vexnum(FishSystem::GetTotalCriVal()) + baseCriticalDamage;
    _damageTxt->setText(bonusText(Vexnum(FishSystem::GetTotalDamage())));
    _criPerTxt->setText(formatText("{0}%", chanceText(FishSystem::totalCriHundredths())));
    const PercentText criticalText = percentText(criticalDamage);
    _criValTxt->setText(criticalText.number + criticalText.sign);
}

void PopupFish::Gacha_Btn_UI_Reload() {
    const int used = FishSystem::FreeGachaCount();
    const bool usedUp = used >= FishSystem::FreeGacha_MaxCount();
    _adGachaBtn->color = usedUp ? Color_Disable_Btn : Color{};
    // With a maximum of 5 and 2 used this reads x3. The subtraction is done in 64 bits so that an
    // extreme saved count cannot overflow it.
    _adGachaCountTxt->setText(
        formatText("x{0}", usedUp ? 0 : std::int64_t{FishSystem::FreeGacha_MaxCount()} - used));
    setActive(_adDrawIconObj, !usedUp && used >= FishSystem::FreeGacha_NoAdCount());
    premiumPrice->Price = FishSystem::PremiumGachaCost();
    premiumPrice->Price_Reload();
}

void PopupFish::OnClick_FreeGacha() {
    const int used = FishSystem::FreeGachaCount();
    // The full tank is tested first, so no ad is watched for a fish that has no room. With the
    // built-in 5 and 3, counts 0 to 2 draw at once, 3 and 4 ask for an ad, and 5 is refused.
    if (fish().IsInventoryFull())
        alertFullTank();
    else if (used >= FishSystem::FreeGacha_MaxCount())
        PopupToast::Alert(localize("Alarm_MaxFreeGacha"));
    else if (used < FishSystem::FreeGacha_NoAdCount())
        GrantAndShow(false);
    else if (Admob::instance)
        Admob::instance->ShowRewardAd(AD_Type::Fish_Gacha);
}

void PopupFish::FreeGacha_RewardGet() {
    if (PopupFish* popup = ui().GetUI<PopupFish>(); popup && popup->live())
        popup->GrantAndShow(false);
    else
        fish().GachaGrant(false);
}

void PopupFish::OnClick_PremiumGacha() {
    const int cost = FishSystem::PremiumGachaCost();
    // Both refusals come before the draw, as the gems are taken only after it.
    if (fish().IsInventoryFull()) return alertFullTank();
    if (CurrencySystem::Dia() < cost) return Sound_manager::PlaySfx(SfxType::Dont);
    // Spending gems may save, so the fish has to be in the tank by then.
    if (GrantAndShow(true)) CurrencySystem::Lose_Dia(cost, CurrencySystem::DiaUse_Type::Fish);
}

bool PopupFish::GrantAndShow(bool premium) {
    // Read before the grant, which fills a slot and so changes the answer.
    const int place = fish().FindEmptySlot();
    const int grade = fish().GachaGrant(premium);
    if (grade == -1) {
        alertFullTank();
        return false;
    }
    fishTank->showArrival(place);
    ShowNewFishPopup(grade);
    Sound_manager::PlaySfx(SfxType::Spawn);
    return true;
}

void PopupFish::ShowNewFishPopup(int grade) {
    _newFishUI->Reload(grade);
}

void PopupFish::OnClick_DrawInfo() {
    ui().OpenUI<PopupFishDrawInfo>();
}

} // namespace qv
