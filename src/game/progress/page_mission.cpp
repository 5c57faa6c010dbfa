/*
 * Draws the daily missions and the season pass, and turns taps into claims on MissionSystem, which
 * decides every outcome. A tap on a row or slot goes through PageMission::Instance to a claim
 * method, and the result picks the sound, popup, purchase panel or scroll that follows. Widgets
 * fill in two stages: First_Reload writes what stays fixed and stores the index, and Value_Reload
 * then redraws progress and state from the save. While the page is enabled, OnMissionChanged
 * drives the redraw and OnSeasonChanged refills the reward slots.
 */
#include "game/progress/page_mission.h"

#include "engine/motion/step.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/ads/admob.h"
#include "game/boot/game_root.h"
#include "game/boot/time_system.h"
#include "game/guns/gun_look.h"
#include "game/guns/popup_new_gun.h"
#include "game/merge/item_face.h"
#include "game/pets/pet_look.h"
#include "game/pets/popup_new_pet.h"
#include "game/save/mission_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"

#include <algorithm>
#include <array>

namespace qv {

REGISTER_COMPONENT(Mission_Item_UI)
REGISTER_COMPONENT(Mission_Exp_Slider)
REGISTER_COMPONENT(Mission_Reward_Item)
REGISTER_COMPONENT(Mission_Reward_Slot)
REGISTER_COMPONENT(Mission_UI)
REGISTER_COMPONENT(NewSeason_UI)
REGISTER_COMPONENT(PageMission)

namespace {

MissionSystem& missions() {
    return GameRoot::Instance().missionSystem();
}

const MissionDataModel& data() {
    return UserDataSystem::Get<MissionDataModel>();
}

// Indexed by Mission_Type, so the order must follow the enum: Rebirth is 2 and takes
// "icon_rebirth". A new type needs an entry here and in typeKeys, or at() throws.
constexpr std::array typeIcons{"icon_crit", "icon_challenge", "icon_rebirth", "icon_mine"};
// Same order as Mission_Type. Each key is the mission's name text, and with "_Description" added
// it is also its explanation text.
constexpr std::array typeKeys{"Mission_TreeCount", "Mission_StageClear", "Mission_Rebirth",
                              "Mission_PlayMine"};

void setText(const Ref<Text>& text, std::string_view value) {
    if (text) text->setText(value);
}

// The clamp lets callers pass raw ratios: 30 of 20 gives 1.5 and draws as a full bar.
void setFill(const Ref<ProgressBar>& bar, float fraction) {
    if (bar) bar->setFraction(std::clamp(fraction, 0.f, 1.f));
}

} // namespace

// Has to run before Value_Reload, which relies on the experience stored here, and before any tap,
// which sends Mission_Index.
void Mission_Item_UI::First_Reload(int index, Mission_Type type, int exp, std::string_view name,
                                   std::string_view explain, bool vip) {
    Mission_Index = index;
    if (typeIcon) typeIcon->sprite = Sprite::named(typeIcons.at(static_cast<size_t>(type)));
    _exp = exp;
    _vip = vip;
    setText(Exp_txt, std::to_string(exp));
    setText(Name_txt, name);
    setText(Explain_txt, explain);
    setActive(VIP_Panel_obj, vip);
    setActive(VIP_Star_obj, vip);
}

void Mission_Item_UI::Value_Reload(int value, int target, RewardStatus_Type status) {
    // A target of zero or less counts as full, which avoids dividing by zero. The text below keeps
    // the raw numbers, so 25 of 20 reads "25/20" beside a full bar.
    setFill(Fill, target > 0 ? static_cast<float>(value) / static_cast<float>(target) : 1.f);
    setText(Value_txt, fmt::format("{}/{}", value, target));
    // The label is rewritten on each reload because the amount depends on the state: a mission
    // worth 15 shows 15 until its luxury bonus is due, then 8, since 7.5 rounds to the even
    // neighbour.
    const int exp = status == RewardStatus_Type::LuxuryBonus ? MissionSystem::LuxuryBonus(_exp) : _exp;
    setText(Exp_txt, std::to_string(exp));
    // The status is a single value, so at most one of the four state objects is on; the luxury
    // panel follows the bonus state.
    setActive(NonClear_obj, status == RewardStatus_Type::NonClear);
    setActive(GetAble_obj, status == RewardStatus_Type::GetAble);
    setActive(Get_obj, status == RewardStatus_Type::Get);
    setActive(LuxuryBonus_obj, status == RewardStatus_Type::LuxuryBonus);
    setActive(Luxury_Panel_obj, status == RewardStatus_Type::LuxuryBonus);
}

// Mission_Index is the place in Mission_list, not on screen, so the tap stays right after
// sortMissionRows has moved the row.
void Mission_Item_UI::Reward_Get() {
    if (PageMission::Instance) PageMission::Instance->MissionRewardGet(Mission_Index);
}

void Mission_Item_UI::Luxury_Bonus_Get() {
    if (PageMission::Instance) PageMission::Instance->MissionLuxuryGet(Mission_Index);
}

void Mission_Exp_Slider::Reload() {
    const MissionDataModel& model = data();
    // RewardLv counts from zero, so a fresh pass reads "Lv.1".
    setText(Lv_txt, fmt::format("Lv.{}", model.RewardLv + 1));
    setText(Exp_txt, fmt::format("{} / {}", model.RewardExp, MissionSystem::Exp_balance()));
    // At least 1, so a balance value of zero cannot divide by zero. Experience kept at the top
    // level may exceed the balance: 130 of 100 is cut to a full bar by setFill.
    const float balance = static_cast<float>(std::max(MissionSystem::Exp_balance(), 1));
    setFill(Fill, static_cast<float>(model.RewardExp) / balance);
}

void Mission_Exp_Slider::Bounce() {
    Node& target = bounceRoot ? *bounceRoot : node();
    // Back to full size first, so a second claim during a bounce does not start from a half-scaled
    // node.
    target.setScale(Vec2(1));
    punchScale(target, Vec2(0.12f), 0.35f, 4);
}

void Mission_Reward_Item::First_Reload(Reward_Degree track, int slot, MissionReward_Type type, int value) {
    degree = track;
    Lv = slot;
    setActive(Dia_obj, type == MissionReward_Type::Dia);
    // Guns and pets share one object and one face; the face shown below tells them apart.
    setActive(Gun_obj, type == MissionReward_Type::Gun || type == MissionReward_Type::Pet);
    setActive(Core_obj, type == MissionReward_Type::Core);
    if (type == MissionReward_Type::Dia) setText(Dia_Reward_txt, std::to_string(value));
    if (type == MissionReward_Type::Core) setText(Core_Reward_txt, std::to_string(value));
    if (!face) return;
    if (type == MissionReward_Type::Pet) face->show(petLook(value));
    if (type == MissionReward_Type::Gun) face->show(gunLook(value));
}

// Uses the degree and Lv stored by First_Reload, so that must have run. sequenceLocked matters
// just for a claimable reward: it swaps the claim mark for the two lock marks.
void Mission_Reward_Item::Value_Reload(RewardStatus_Type status, bool sequenceLocked, bool vipLocked) {
    const bool getAble = status == RewardStatus_Type::GetAble;
    setActive(NonClear_obj, status == RewardStatus_Type::NonClear);
    setActive(Get_obj, status == RewardStatus_Type::Get);
    setActive(GetAble_obj, getAble && !sequenceLocked);
    setActive(SequenceLocked_obj, getAble && sequenceLocked);
    setActive(SequenceLocked_obj2, getAble && sequenceLocked);
    setActive(Locked_obj, vipLocked);
    // The dim covers everything but a reward that can be taken now, so claimed ones are dimmed
    // too.
    setActive(Locked_dim, !(getAble && !sequenceLocked));
    // The ad mark shows even before the level is reached, and goes once the reward is taken or the
    // player owns the ad removal.
    setActive(AD_Reward_obj, MissionSystem::is_AD_Reward(degree, Lv) && status != RewardStatus_Type::Get &&
                                 !ShopSystem::Is_Remove_AD_Reward());
}

void Mission_Reward_Slot::First_Reload(int slot) {
    Lv = slot;
    const MissionSystem& system = missions();
    // Pointers to the two Refs let one loop body serve both tracks and skip an item that is not
    // set.
    for (auto [item, degree] :
         {std::pair{&Normal_Reward_item, Reward_Degree::Normal}, {&Epic_Reward_item, Reward_Degree::Epic}}) {
        const Reward_info& reward = system.Reward_of(degree, slot);
        if (*item) (*item)->First_Reload(degree, slot, reward.type, reward.RewardValue);
    }
    // Slot 0 is labelled 2, the number the experience bar shows once RewardLv has gone from 0 to
    // 1.
    setText(Lv_txt, std::to_string(slot + 2));
}

// The VIP lock is passed for the Epic track alone; the Normal one gets false.
void Mission_Reward_Slot::Value_Reload() {
    const MissionSystem& system = missions();
    if (Normal_Reward_item)
        Normal_Reward_item->Value_Reload(system.Reward_Status_return(Reward_Degree::Normal, Lv),
                                         system.is_Reward_SequenceLocked(Reward_Degree::Normal, Lv), false);
    if (Epic_Reward_item)
        Epic_Reward_item->Value_Reload(system.Reward_Status_return(Reward_Degree::Epic, Lv),
                                       system.is_Reward_SequenceLocked(Reward_Degree::Epic, Lv),
                                       !MissionSystem::is_Vip());
    const float fill = system.Reward_Slot_fillValue_return(Lv);
    setFill(Fill, fill);
    setActive(Locked_obj, fill < 1);
}

// The item's position goes along as the starting point of the claim's effect.
void Mission_Reward_Slot::Normal_Reward_Click() {
    if (PageMission::Instance)
        PageMission::Instance->RewardGet(Reward_Degree::Normal, Lv,
                                         Normal_Reward_item->node().worldPosition());
}

void Mission_Reward_Slot::Epic_Reward_Click() {
    if (PageMission::Instance)
        PageMission::Instance->RewardGet(Reward_Degree::Epic, Lv, Epic_Reward_item->node().worldPosition());
}

void Mission_UI::onEnable() {
    SeasonEndReload();
}

void Mission_UI::SeasonEndReload() {
    // Two lookups: the first gives the language's date pattern, the second puts the formatted date
    // into its sentence.
    const std::string date = data().SeasonEndDate.format(localize("Mission_DateFormat"));
    setText(SeasonEnd_Date_txt, localize("Mission_NextSeason", date));
}

void Mission_UI::onUpdate() {
    // Checked each frame, so a day that turns while the page is open does not wait for it to be
    // reopened.
    missions().Mission_Reload();
    const DateTime now = seenLocalNow();
    // Time to the next local midnight: at 21:30:15 this is 02:29:45. At midnight exactly it is a
    // whole day, which the days() * 24 below turns into 24:00:00 instead of 00:00:00.
    const TimeSpan left = now.date().addDays(1) - now;
    setText(Mission_Cool_txt, fmt::format("{:02}:{:02}:{:02}", left.days() * 24 + left.hours(),
                                          left.minutes(), left.seconds()));
}

void NewSeason_UI::onEnable() {
    const bool vip = MissionSystem::is_Vip();
    setActive(VIP_Purchase_popup_obj, !vip);
    const float targetY = vip ? Panel_Y_Alone : Panel_Y_WithVip;
    // Moves the panel vertically, keeping its x, and leaves it alone when it is already within
    // half a unit.
    if (Panel_rect && std::abs(Panel_rect->position().y - targetY) > 0.5f)
        Panel_rect->setPosition({Panel_rect->position().x, targetY});
    if (vip) return;

    const MissionSystem& system = missions();
    const int k = static_cast<int>(Mission_Reward_Items.size());
    // Picks the k slots that end at the last level reached. With 4 items, RewardLv 10 gives slots
    // 6 to 9; RewardLv 2 gives -2, raised to 0 below, so slots 0 to 3; RewardLv 30 is capped at 25
    // and gives 21 to 24.
    int start = std::min(data().RewardLv, MissionSystem::RewardSlotCount) - k;
    start = std::max(std::min(start, MissionSystem::RewardSlotCount - k), 0);
    for (int i = 0; i < k; ++i) {
        Mission_Reward_Item* item = Mission_Reward_Items[i].get();
        const int slot = start + i;
        // With more items than the track has slots, the surplus items are hidden and Reward_of is
        // not asked for a slot that does not exist.
        item->node().setActive(slot < MissionSystem::RewardSlotCount);
        if (slot >= MissionSystem::RewardSlotCount) continue;
        const Reward_info& reward = system.Reward_of(Reward_Degree::Epic, slot);
        item->First_Reload(Reward_Degree::Epic, slot, reward.type, reward.RewardValue);
        // Both locks are passed as false, so a claimable reward appears as claimable in the offer,
        // without the order or VIP marks.
        item->Value_Reload(system.Reward_Status_return(Reward_Degree::Epic, slot), false, false);
    }
}

void PageMission::onCreate() {
    CommonUIBase::onCreate();
    Instance = this;
    // A mission table cut short by a remote change leaves rows over: they stay hidden.
    if (std::ssize(Mission_Item_UI_List) > MissionSystem::MissionCount()) {
        logWarning("PageMission has {} mission rows for {} missions", Mission_Item_UI_List.size(),
                   MissionSystem::MissionCount());
        // Hiding comes before the resize, since afterwards the list no longer reaches these rows.
        // With 23 rows and 20 missions, rows 20 to 22 go, and the later loops do not meet them.
        for (size_t i = MissionSystem::MissionCount(); i < Mission_Item_UI_List.size(); ++i)
            Mission_Item_UI_List[i]->node().setActive(false);
        Mission_Item_UI_List.resize(MissionSystem::MissionCount());
    }
    // slotOffset clamps a level to this count and then indexes the list with it, so the numbers
    // must agree exactly.
    if (std::ssize(Mission_Reward_Slot_List) != MissionSystem::RewardSlotCount)
        fail("PageMission has {} reward slots, not {}", Mission_Reward_Slot_List.size(),
             MissionSystem::RewardSlotCount);
}

void PageMission::onDestroy() {
    // If another page has already taken Instance, its pointer must survive this one's destruction.
    if (Instance == this) Instance = nullptr;
    CommonUIBase::onDestroy();
}

void PageMission::onEnable() {
    CommonUIBase::onEnable();
    // Subscribed before the two checks below, so a season or day change they announce reaches this
    // page. UI_Reload is still called by hand, because the counters may have moved while the page
    // was closed without any event now.
    whileEnabled(MissionSystem::OnMissionChanged().subscribe([this] { UI_Reload(); }));
    whileEnabled(MissionSystem::OnSeasonChanged().subscribe([this] { Season_Changed(); }));
    missions().Season_Reload();
    missions().Mission_Reload();
    UI_Reload();
    if (Mission_Scroll) Mission_Scroll->scrollTo(0);
    scrollToSlot(missions().Scroll_Target_Lv_return(), false);
}

void PageMission::onDisable() {
    CommonUIBase::onDisable();
}

void PageMission::UI_Reload() {
    MissionSystem& system = missions();
    // True on the first call alone: exchange returns the old flag and clears it. Row i is tied to
    // mission i here, and from then on rows find their mission through Mission_Index.
    if (std::exchange(is_First_Reload, false)) {
        for (int i = 0; i < std::ssize(Mission_Item_UI_List); ++i) {
            const Mission_info& mission = system.Mission_list.at(i);
            const auto type = static_cast<size_t>(mission.type);
            Mission_Item_UI_List[i]->First_Reload(
                i, mission.type, mission.ExpValue, localize(typeKeys.at(type)),
                localize(fmt::format("{}_Description", typeKeys.at(type)), mission.MissionValue),
                mission.is_VIP_Mission);
        }
        for (int lv = 0; lv < std::ssize(Mission_Reward_Slot_List); ++lv)
            Mission_Reward_Slot_List[lv]->First_Reload(lv);
    }
    for (Mission_Item_UI* row : Mission_Item_UI_List) {
        const Mission_info& mission = system.Mission_list.at(row->Mission_Index);
        row->Value_Reload(MissionSystem::Mission_Value_return(mission.type), mission.MissionValue,
                          system.Mission_Status_return(mission));
    }
    sortMissionRows();
    for (Mission_Reward_Slot* slot : Mission_Reward_Slot_List) slot->Value_Reload();
    if (Exp_Slider) Exp_Slider->Reload();
    setActive(NewSeason_Btn_obj, data().RewardLv >= MissionSystem::Max_Lv());
}

// Lower priority comes first. Without the luxury pass: claimable 0, a cleared VIP mission that
// lacks the pass or a waiting bonus 1, uncleared 2, taken 3. With it, bonuses join the claimable
// ones at 0, uncleared is 1 and taken 2. Ties go by type, then by index.
void PageMission::sortMissionRows() {
    const MissionSystem& system = missions();
    const bool luxury = MissionSystem::is_Luxury(), vip = MissionSystem::is_Vip();
    auto key = [&](const Mission_Item_UI* row) {
        const Mission_info& mission = system.Mission_list.at(row->Mission_Index);
        int priority = 0;
        switch (system.Mission_Status_return(mission)) {
        case RewardStatus_Type::GetAble: priority = mission.is_VIP_Mission && !vip ? 1 : 0; break;
        case RewardStatus_Type::LuxuryBonus: priority = luxury ? 0 : 1; break;
        case RewardStatus_Type::NonClear: priority = luxury ? 1 : 2; break;
        case RewardStatus_Type::Get: priority = luxury ? 2 : 3; break;
        }
        return std::tuple(priority, static_cast<int>(mission.type), mission.index);
    };
    // Sorts a copy, so Mission_Item_UI_List keeps its order and just the sibling order on screen
    // changes.
    std::vector<Mission_Item_UI*> rows(Mission_Item_UI_List.begin(), Mission_Item_UI_List.end());
    std::ranges::stable_sort(rows, {}, key);
    for (int i = 0; i < std::ssize(rows); ++i) rows[i]->node().setSiblingIndex(i);
}

// Redraws no row itself; the rows follow when OnMissionChanged calls UI_Reload.
void PageMission::MissionRewardGet(int index) {
    switch (missions().Mission_Reward_Get(index)) {
    case MissionClaimResult::Success:
        Sound_manager::PlaySfx(SfxType::Purchase);
        if (Exp_Slider) Exp_Slider->Bounce();
        break;
    case MissionClaimResult::NeedVip:
        setActive(Vip_Purchase_Panel_obj, true);
        Sound_manager::PlaySfx(SfxType::Dont);
        break;
    case MissionClaimResult::NeedLuxury:
    case MissionClaimResult::None: break;
    }
}

void PageMission::MissionLuxuryGet(int index) {
    switch (missions().Mission_Reward_Get_Luxury(index)) {
    case MissionClaimResult::Success:
        Sound_manager::PlaySfx(SfxType::Purchase);
        if (Exp_Slider) Exp_Slider->Bounce();
        break;
    case MissionClaimResult::NeedLuxury:
        setActive(Luxury_Purchase_Panel_obj, true);
        Sound_manager::PlaySfx(SfxType::Dont);
        break;
    case MissionClaimResult::NeedVip:
    case MissionClaimResult::None: break;
    }
}

void PageMission::RewardGet(Reward_Degree degree, int Lv, Vec2 from) {
    const RewardClaimOutcome outcome = missions().Reward_Get(degree, Lv, from);
    switch (outcome.result) {
    case RewardClaimResult::Granted: return OnRewardGranted(outcome);
    case RewardClaimResult::NeedVip: return setActive(Vip_Purchase_Panel_obj, true);
    case RewardClaimResult::SequenceLocked: {
        PopupToast::Alert(localize("Mission_SequenceLocked"));
        Sound_manager::PlaySfx(SfxType::Dont);
        // Leads the player to the earliest unclaimed slot, which has to be taken first; -1 means
        // there is none.
        const int first = missions().First_Unclaimed_Reward_Lv_return();
        if (first != -1) scrollToSlot(first, true);
        return;
    }
    // Nothing is paid yet. The system holds the slot as pending, and Reward_Get_By_Ad claims it
    // after the ad.
    case RewardClaimResult::NeedAd: return Admob::instance->ShowRewardAd(AD_Type::Mission_Reward);
    case RewardClaimResult::InventoryFull:
        PopupToast::Alert(localize("Mission_InventoryWarning"));
        return Sound_manager::PlaySfx(SfxType::Dont);
    case RewardClaimResult::Refused: return Sound_manager::PlaySfx(SfxType::Dont);
    }
}

void PageMission::Reward_Get_By_Ad() {
    // The claim goes through the root rather than the page, so it needs no Instance; sound, popups
    // and scrolling are left out when the page is not visible.
    const RewardClaimOutcome outcome = GameRoot::Instance().missionSystem().Reward_Get_By_Ad();
    if (outcome.result == RewardClaimResult::Granted && Instance && Instance->node().activeInHierarchy())
        Instance->OnRewardGranted(outcome);
}

void PageMission::OnRewardGranted(const RewardClaimOutcome& outcome) {
    Sound_manager::PlaySfx(SfxType::Purchase);
    if (outcome.type == MissionReward_Type::Pet) PopupNewPet::Show(outcome.value);
    if (outcome.type == MissionReward_Type::Gun) PopupNewGun::Show(outcome.value);
    // Taking the last reward brings up the forced new-season offer; otherwise the view moves on to
    // the next claimable slot, if there is one.
    if (missions().is_All_Reward_Get_return()) setActive(NewSeason_Panel_Forced_obj, true);
    const int next = missions().Next_GetAble_Reward_Lv_return();
    if (next != -1) scrollToSlot(next, true);
}

void PageMission::OnClick_NewSeasonStart() {
    missions().NewSeason_Start();
    setActive(NewSeason_Panel_obj, false);
    setActive(NewSeason_Panel_Forced_obj, false);
    Sound_manager::PlaySfx(SfxType::Purchase);
}

void PageMission::OnClick_NewSeason() {
    setActive(NewSeason_Panel_obj, true);
}

void PageMission::OnClick_Vip() {
    // The passes are offered in order: VIP first, luxury to those who own VIP.
    setActive(MissionSystem::is_Vip() ? Luxury_Purchase_Panel_obj : Vip_Purchase_Panel_obj, true);
}

void PageMission::ClosePanels() {
    for (Node* panel :
         {Vip_Purchase_Panel_obj.get(), Luxury_Purchase_Panel_obj.get(), NewSeason_Panel_obj.get()})
        setActive(panel, false);
    // The forced offer stays while every reward is claimed; a VIP pass bought from it opens Epic rewards to
    // claim.
    if (NewSeason_Panel_Forced_obj && NewSeason_Panel_Forced_obj->activeSelf()) {
        // Switched off and then on again, so that components which read their state in onEnable,
        // as NewSeason_UI does with is_Vip, see a pass bought meanwhile. If rewards are left to
        // claim it stays off, and the track scrolls to them.
        NewSeason_Panel_Forced_obj->setActive(false);
        NewSeason_Panel_Forced_obj->setActive(missions().is_All_Reward_Get_return());
        if (!NewSeason_Panel_Forced_obj->activeSelf())
            scrollToSlot(missions().Scroll_Target_Lv_return(), true);
    }
}

void PageMission::Season_Changed() {
    // UI_Reload fills the slots just once, so a new season's rewards must be written in here.
    for (int lv = 0; lv < std::ssize(Mission_Reward_Slot_List); ++lv)
        Mission_Reward_Slot_List[lv]->First_Reload(lv);
    if (Reward_Scroll) Reward_Scroll->scrollTo(0);
    if (Mission_UI_Panel) Mission_UI_Panel->SeasonEndReload();
}

std::optional<float> PageMission::slotOffset(int Lv) const {
    // No offset when there is no scroll view or its content already fits; scrollStep then ends
    // without moving.
    if (!Reward_Scroll || Reward_Scroll->range() <= 0) return std::nullopt;
    const Node& slot =
        Mission_Reward_Slot_List.at(std::clamp(Lv, 0, MissionSystem::RewardSlotCount - 1))->node();
    const Node& view = Reward_Scroll->node();
    // The current offset plus the slot's distance from the middle of the view. At offset 200, a
    // slot centred at 500 in a view centred at 300 gives 400. The clamp below keeps the first and
    // last slots from scrolling past the ends.
    const float centred =
        Reward_Scroll->offset() + view.toLocal(slot.worldRect().center()).x - view.rect().center().x;
    return std::clamp(centred, 0.f, Reward_Scroll->range());
}

void PageMission::scrollToSlot(int Lv, bool animated) {
    // One handle holds the scroll, so a new request replaces a running one and the two do not pull
    // against each other.
    restart(slotScroll_, scrollStep(Lv, animated));
}

Step PageMission::scrollStep(int Lv, bool animated) {
    // Waits a frame and then forces a layout, because slotOffset measures rectangles that are out
    // of date right after the page opens or its contents change.
    co_await nextFrame();
    Scene::layoutNow();
    const std::optional<float> target = slotOffset(Lv);
    if (!target) co_return;
    if (!animated) {
        Reward_Scroll->scrollTo(*target);
        co_return;
    }
    const float from = Reward_Scroll->offset();
    constexpr float duration = 0.3f;
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::delta();
        const float t = std::clamp(elapsed / duration, 0.f, 1.f);
        // Smoothstep easing, slow at both ends: from 100 to 500, a quarter of the time gives
        // 0.15625 of the way, or 162.5.
        Reward_Scroll->scrollTo(from + (*target - from) * t * t * (3 - 2 * t));
        // No wait after the last step; elapsed has reached the duration, so the loop ends in the
        // same frame.
        if (t < 1) co_await nextFrame();
    }
    // Lands on the exact target, whatever rounding the easing left.
    Reward_Scroll->scrollTo(*target);
}

} // namespace qv
