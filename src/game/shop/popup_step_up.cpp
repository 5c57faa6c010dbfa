/*
 * Draws the step-up offer: a popup with one item per step, and a HUD button that opens it. The
 * popup numbers its items and fills in their fixed content once, then redraws only their bought,
 * buyable or locked state whenever StepUpSystem raises OnChanged. Prices follow their own path,
 * through each item's ProductPriceBinder, because the store's products can become ready later.
 */
#include "game/shop/popup_step_up.h"

#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/boot/project_utility.h"
#include "game/guns/gun_item_demo.h"
#include "game/guns/gun_system.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/step_up_system.h"
#include "game/tables/localize.h"
#include "game/ui/localize_string.h"

namespace qv {

REGISTER_COMPONENT(SaleValueLabel)
REGISTER_COMPONENT(ItemStepUp)
REGISTER_COMPONENT(PopupStepUp)
REGISTER_COMPONENT(HudStepUpButton)

void SaleValueLabel::onStart() {
    if (!Value_str.empty()) Apply(Value_str);
}

void SaleValueLabel::Apply(const std::string& value) {
    // A value applied before loading completes is dropped, not kept for later.
    if (!GameRoot::LoadComplete()) return;
    if (Text* text = node().get<Text>()) text->setText("x" + value);
}

SaleValueLabel* FirstSaleLabel(const Node& owner) {
    // Searches depth first, children only: a label on `owner` itself is not found.
    for (Node* child : owner.children()) {
        if (SaleValueLabel* label = child->get<SaleValueLabel>()) return label;
        if (SaleValueLabel* below = FirstSaleLabel(*child)) return below;
    }
    return nullptr;
}

void ItemStepUp::onEnable() {
    whileEnabled(InAppPurchaseManager::OnProductsReady.subscribe([this] { RefreshPrice(); }));
    // Step_Num may still be its default 0 here; First_Reload writes the price again once the popup
    // has set the number.
    RefreshPrice();
}

void ItemStepUp::RefreshPrice() {
    if (!GameRoot::LoadComplete()) return;
    const int productIdx = StepUpSystem::ProductIdxOf(Step_Num);
    // A negative index means the step has no product, and the labels keep their text.
    if (productIdx < 0) return;
    if (!_price) _price.emplace(node(), std::vector<Ref<Text>>{});
    _price->Refresh(productIdx);
}

void ItemStepUp::First_Reload() {
    // Step_Num counts from zero, so step 0 reads "STEP 1".
    if (Step_txt) Step_txt->setText(formatText("STEP {0}", Step_Num + 1));
    const int gun = StepUpSystem::GunOf(Step_Num);
    if (gun >= 0 && gun_item) gun_item->Reload(gun);
    // A step without a gun has a negative index and hides the gun item.
    setActive(gun_item ? &gun_item->node() : nullptr, gun >= 0);
    const int dia = StepUpSystem::DiaOf(Step_Num);
    setActive(Dia_obj, dia > 0);
    setActive(Dia_Case_obj, dia > 0);
    if (Dia_txt) Dia_txt->setText(std::to_string(dia));
    if (Locked_txt) {
        // The label's own LocalizeString is turned off first, leaving this code to write the text
        // with its number.
        if (auto* automatic = Locked_txt->node().get<LocalizeString>()) automatic->setEnabled(false);
        // Passes the zero-based number as it is, which is the displayed number of the step before:
        // the item headed "STEP 3" passes 2.
        Locked_txt->setText(localize("Shop_StepUp_Unlock", Step_Num));
    }
    if (SaleValueLabel* label = FirstSaleLabel(node()))
        label->Apply(std::to_string(StepUpSystem::ValueMultOf(Step_Num)));
    RefreshPrice();
}

void ItemStepUp::Reload() {
    // Locked means neither bought nor buyable, so it covers a step that cannot be bought yet.
    const bool bought = StepUpSystem::IsPurchased(Step_Num), buyable = StepUpSystem::IsPurchasable(Step_Num),
               locked = !bought && !buyable;
    const auto show = [](const Ref<Node>& object, bool on) {
        // Nodes already in the wanted state are left alone, so repeated reloads do not toggle
        // them.
        if (object && object->activeSelf() != on) object->setActive(on);
    };
    show(Disable_Panel_obj, locked);
    show(Disable_Step_obj, locked);
    show(Purchased_obj, bought);
    show(Purchase_Btn_obj, buyable);
}

void ItemStepUp::OnClick() {
    const PopupStepUp* popup = node().findInParents<PopupStepUp>();
    StepUpSystem::Purchase(Step_Num, popup ? popup->Location : InAppPurchaseLocation::StepUpBanner);
}

void PopupStepUp::onCreate() {
    CommonUIBase::onCreate();
}

void PopupStepUp::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    // The offer's time starts when the player first sees it.
    StepUpSystem::MarkExposed();
    // Comes after MarkExposed so that the time drawn is that of the offer already marked.
    Reload();
}

void PopupStepUp::onEnable() {
    CommonUIBase::onEnable();
    whileEnabled(StepUpSystem::OnChanged.subscribe([this] { Reload(); }));
    start(ticking());
}

void PopupStepUp::onDisable() {
    CommonUIBase::onDisable();
    StepUpSystem::NotifyPopupClosed();
}

void PopupStepUp::Reload() {
    if (!GameRoot::LoadComplete() || StepUp_Item_list.empty()) return;
    // The exchange returns the old flag, so this block runs once. It sits behind the load test: a
    // call made too early leaves the first fill for a later one.
    if (!std::exchange(_firstReloaded, true))
        for (size_t i = 0; i < StepUp_Item_list.size(); ++i)
            if (ItemStepUp* item = StepUp_Item_list[i].get()) {
                // The list position is the step number, so the order of StepUp_Item_list matters
                // and an empty entry still uses up its number.
                item->Step_Num = static_cast<int>(i);
                item->First_Reload();
            }
    setActive(Intro_obj, StepUpSystem::IsIntroOpen());
    RefreshTime();
    for (const Ref<ItemStepUp>& item : StepUp_Item_list)
        if (item) item->Reload();
}

void PopupStepUp::RefreshTime() {
    if (Time_txt && GameRoot::LoadComplete())
        Time_txt->setText(ProjectUtility::GetRemainTimeString(StepUpSystem::RemainDuration()));
}

Step PopupStepUp::ticking() {
    while (true) {
        // Drawn before the wait, so the time does not lag a second after enabling.
        RefreshTime();
        co_await realSeconds(1);
    }
}

void HudStepUpButton::watchOffer() {
    whileEnabled(StepUpSystem::OnChanged.subscribe([this] { Reload(); }));
}

bool HudStepUpButton::shouldShow() const {
    return StepUpSystem::ShouldShow();
}

TimeSpan HudStepUpButton::remaining() const {
    return StepUpSystem::RemainDuration();
}

bool HudStepUpButton::ended() const {
    return StepUpSystem::IsExpired();
}

void HudStepUpButton::beforeTime() {
    setActive(Price_obj, false);
}

void HudStepUpButton::OnClick() {
    StepUpSystem::OpenPopup(Location());
}

} // namespace qv
