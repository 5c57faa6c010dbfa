/*
 * Keeps the rebirth panel in step with the player's progress and turns its buttons into rebirth
 * starts. A full reload covers the upgrades, reward, ruby total and boosts, while narrower reloads
 * answer a new stage or the arrival of shop products. The start buttons check the stage gate and
 * then hand over to the popup's effect or to the shop. During a rebirth the ruby total can be held
 * back, and reloads respect that until it is released.
 */
#include "game/rebirth/rebirth_panel_ui.h"

#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/progress/contents_open_system.h"
#include "game/rebirth/popup_rebirth.h"
#include "game/rebirth/rebirth_fx.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/shop_system.h"
#include "game/tables/localize.h"

namespace qv {
namespace {

RebirthSystem& rebirth() {
    return GameRoot::Instance().rebirthSystem();
}

void writeCount(Text* text, int remaining, int limit) {
    if (text) text->setText(fmt::format("{}/{}", remaining, limit));
}

} // namespace

REGISTER_COMPONENT(Rebirth_Panel_UI)

void Rebirth_Panel_UI::onEnable() {
    // Both subscriptions last only while the panel is enabled. Late product data affects just the
    // boost area, so the rest isn't rebuilt.
    whileEnabled(RebirthSystem::OnRebirthChanged().subscribe([this](int) { Reload(); }));
    whileEnabled(InAppPurchaseManager::OnProductsReady.subscribe([this] { reloadBoosts(); }));
}

// The battle goes on behind the popup, and each round won raises the reward.
void Rebirth_Panel_UI::onUpdate() {
    // Compares with the stage last written, so the texts are rebuilt only when it changes and not
    // on every frame.
    if (shownStageValue_ != Boulder_manager::Rebirth_Stage_Value_Reached()) reloadReward();
}

void Rebirth_Panel_UI::Reload() {
    for (const auto& item : Upgrade_item_list) item->Reload();
    reloadReward();
    if (!_holdRubyText) ApplyRubyText();
    reloadBoosts();
    node().setActive(true);
}

void Rebirth_Panel_UI::reloadReward() {
    shownStageValue_ = Boulder_manager::Rebirth_Stage_Value_Reached();
    const Vexnum reward = rebirth().Rebirth_Reward_return();
    Reward_txt->setText(reward.Vexnum_change());
    Reward_Popup_txt->setText(reward.Vexnum_change());
    // The boosted text multiplies the same reward: with a multiplier of 3, a reward of 10 would
    // show as 30.
    UpgradeReward_txt->setText((reward * RebirthSystem::UpgradeRebirth_Multiplier()).Vexnum_change());
    // The gate depends on the stage too, so it is refreshed here and opens as soon as a round won
    // behind the popup reaches it.
    reloadGate();
}

void Rebirth_Panel_UI::reloadGate() {
    const bool reached = RebirthSystem::RewardStageReached();
    for (const auto& button : gatedButtons) button->setInteractable(reached);
    for (const auto& look : rewardLooks) look->setActive(reached);
    const std::string need =
        reached ? std::string()
                : localize("Rebirth_Need", ContentsOpenSystem::GetOpenDisplayName(ContentsOpenType::Rebirth));
    for (const auto& text : gateTexts) {
        text->node().setActive(!reached);
        text->setText(need);
    }
}

void Rebirth_Panel_UI::reloadBoosts() {
    const bool byAd = rebirth().UpgradeRebirth_Able_return();
    // The ad comes first, then the purchase, then the disabled look, so exactly one of the three
    // shows. With no ad boost available but a purchase left, only the purchase appears.
    const bool byPurchase = !byAd && rebirth().UpgradeRebirth_IAP_Able_return();
    setActive(UpgradeRebirth_Able_obj, byAd);
    setActive(UpgradeRebirth_IAP_obj, byPurchase);
    setActive(UpgradeRebirth_Disable_obj, !byAd && !byPurchase);

    const int adLimit = RebirthSystem::UpgradeRebirth_DailyLimit_return();
    writeCount(UpgradeRebirth_Count_txt, rebirth().UpgradeRebirth_Remain_return(), adLimit);
    writeCount(UpgradeRebirth_Disable_Count_txt, 0, adLimit);
    writeCount(UpgradeRebirth_IAP_Count_txt, rebirth().UpgradeRebirth_IAP_Remain_return(),
               RebirthSystem::UpgradeRebirth_IAP_DailyLimit_return());
    if (byPurchase) {
        // Built the first time a purchase is offered, then kept and only refreshed.
        if (!_binder) _binder.emplace(node(), IAP_Price_txts);
        _binder->Refresh(RebirthSingle_ProductIdx);
    }
    for (const auto& text : multiplierTexts)
        text->setText(fmt::format("x{}", RebirthSystem::UpgradeRebirth_Multiplier()));
}

void Rebirth_Panel_UI::Rebirth_Popup_Open() {
    if (!Rebirth_FX::passGate()) return;
    // Only an ad boost is a choice made here; a bought one is owed to the next rebirth.
    if (!rebirth().is_UpgradeRebirth_IAP) rebirth().is_UpgradeRebirth = false;
    reloadReward();
    Rebirth_Popup_obj->setActive(true);
}

Rebirth_FX& Rebirth_Panel_UI::effect() const {
    // The panel must sit below a PopupRebirth in the scene, as the result is used unchecked.
    return node().findInParents<PopupRebirth>()->FX();
}

void Rebirth_Panel_UI::startPlain() {
    effect().Rebirth_Start();
}

void Rebirth_Panel_UI::UpgradeRebirth_Start_Btn() {
    // The button may be out of date when pressed, so availability is checked again and a reload
    // replaces the stale look.
    if (!rebirth().UpgradeRebirth_Able_return()) return Reload();
    if (!Rebirth_FX::passGate()) return;
    // Set after the gate, so a refused press leaves no boost chosen, and before the start, which
    // reads it to decide on the ad.
    rebirth().is_UpgradeRebirth = true;
    effect().Rebirth_Start();
}

void Rebirth_Panel_UI::UpgradeRebirth_IAP_Purchase_Btn() {
    if (!rebirth().UpgradeRebirth_IAP_Able_return()) return Reload();
    // No boost flag is set here, because the press only begins a purchase; the rebirth itself is
    // started separately once it has been paid.
    if (Rebirth_FX::passGate()) ShopSystem::Purchase(RebirthSingle_ProductIdx, InAppPurchaseLocation::Popup);
}

void Rebirth_Panel_UI::ReleaseRubyText(float delay) {
    if (!_holdRubyText) return;
    if (delay > 0) {
        // The hold stays on during the delay, so reloads still keep the old amount. The second
        // call passes 0 and takes the path below; if another release came first, it returns at the
        // top.
        sequence(*this).appendInterval(delay).unscaled().onComplete([this] { ReleaseRubyText(0); });
        return;
    }
    _holdRubyText = false;
    ApplyRubyText();
}

void Rebirth_Panel_UI::ApplyRubyText() {
    Ruby_txt->setText(CurrencySystem::Ruby().Vexnum_change());
}

// Gives null when no item has that number, so callers must check.
Rebirth_Upgrade_Item* Rebirth_Panel_UI::FindUpgradeItem(int num) const {
    for (const auto& item : Upgrade_item_list)
        if (item->num() == num) return item;
    return nullptr;
}

void Rebirth_Panel_UI::SetUpgradeLockExcept(int keepNum) {
    for (const auto& item : Upgrade_item_list)
        item->SetTutorialLocked(keepNum >= 0 && keepNum != item->num());
}

} // namespace qv
