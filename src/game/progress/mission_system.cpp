/*
 * Runs the daily missions and the seasonal reward pass they feed. Actions raise counters through
 * MissionValue_Increase, claimed missions give experience through Exp_Get, and each full
 * Exp_balance raises RewardLv, which opens one more slot on the normal and epic tracks. Counters
 * and mission claims start over on a later date, while levels, passes and track claims start over
 * with the season. Progress lives in the saved MissionDataModel, and definitions and balance in
 * the system itself. Views follow through OnMissionChanged and OnSeasonChanged.
 */
#include "game/progress/mission_system.h"

#include "base/log.h"
#include "engine/scene/time.h"
#include "game/adventure/adventure_system.h"
#include "game/boot/game_root.h"
#include "game/boot/time_system.h"
#include "game/economy/balance.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/guns/gun_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/pets/pet_system.h"
#include "game/save/mission_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/tables/define.h"
#include "game/tables/progress_tables.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int missionGemSource = 5;
constexpr int neverReached = 2147483647;

// Null until boot completes, which lets the static getters answer with a default when they are
// called early. data() makes no such check, so code using it has to run once the save is there.
MissionDataModel* saved() {
    return GameRoot::LoadComplete() ? UserDataSystem::find<MissionDataModel>() : nullptr;
}

MissionDataModel& data() {
    return UserDataSystem::Get<MissionDataModel>();
}

int& counterOf(MissionDataModel& model, Mission_Type type) {
    switch (type) {
    case Mission_Type::StageClear: return model.StageClearValue;
    case Mission_Type::Rebirth: return model.RebirthValue;
    case Mission_Type::PlayMine: return model.PlayMineValue;
    // The tree counter also serves as the fallback for a value outside the enum, since the
    // function must return a reference.
    case Mission_Type::TreeCount: break;
    }
    return model.TreeCountValue;
}

// Keeps the leading flags that fit and fills the rest with false.
void resize(SavedArray<bool>& flags, int count) {
    if (flags.size() == static_cast<size_t>(count)) return;
    SavedArray<bool> resized(std::vector<bool>(static_cast<size_t>(count), false));
    for (int i = 0; i < std::min(flags.count(), count); ++i) resized[i] = flags[i];
    flags = std::move(resized);
}

// Keeps a failing analytics call from interrupting a claim or level-up that is already under way.
// Only exceptions derived from std::exception are caught.
template <class Send>
void guarded(const char* event, Send&& send) {
    try {
        send();
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] {} log failed: {}", event, error.what());
    }
}

SavedArray<bool>& trackFlags(MissionDataModel& model, Reward_Degree degree) {
    return degree == Reward_Degree::Epic ? model.EpicRewardGet : model.NormalRewardGet;
}

} // namespace

bool Mission_info::Mission_Exp_Get() const {
    return data().ExpGet.valueOr(index, false);
}

void Mission_info::set_Mission_Exp_Get(bool claimed) const {
    data().ExpGet.at(index) = claimed;
}

bool Mission_info::Mission_Exp_Get_Luxury() const {
    return data().ExpGetLuxury.valueOr(index, false);
}

void Mission_info::set_Mission_Exp_Get_Luxury(bool claimed) const {
    data().ExpGetLuxury.at(index) = claimed;
}

// The saved flag arrays get their sizes first, because the season and day resets below fill them.
// The season is checked before the day: a season reset also resets the missions and dates them
// today, so Mission_Reload then finds nothing to do.
void MissionSystem::Init() {
    const MissionInfo* table = MissionInfo::Resolve();
    balance.MissionCount = table && table->count() > 0 ? table->count() : FallbackMissionCount;

    MissionDataModel& model = data();
    resize(model.ExpGet, MissionCount());
    resize(model.ExpGetLuxury, MissionCount());
    resize(model.NormalRewardGet, RewardSlotCount);
    resize(model.EpicRewardGet, RewardSlotCount);

    Mission_list.assign(MissionCount(), {});
    for (int i = 0; i < MissionCount(); ++i) {
        Mission_info& mission = Mission_list[i];
        mission.index = i;
        const MissionInfoData* row = table ? table->GetData(i) : nullptr;
        if (!row) {
            // A mission without a row keeps its place, so indexes still match the saved flags, but
            // its target is out of reach.
            mission.MissionValue = neverReached;
            continue;
        }
        // Out-of-range types are pulled to the nearest end, so 7 becomes 3.
        mission.type = static_cast<Mission_Type>(std::clamp(row->mission_type, 0, 3));
        mission.MissionValue = row->mission_value;
        mission.ExpValue = row->exp_value;
        mission.is_VIP_Mission = row->is_vip != 0;
    }
    Reward_Normal_list.assign(RewardSlotCount, {});
    Reward_Epic_list.assign(RewardSlotCount, {});
    RefreshBalance();
    Season_Reload();
    Mission_Reload();
}

Event<>& MissionSystem::OnMissionChanged() {
    return GameRoot::Instance().missionSystem().onMissionChanged_;
}

Event<>& MissionSystem::OnSeasonChanged() {
    return GameRoot::Instance().missionSystem().onSeasonChanged_;
}

// Gives the built-in defaults while there is no game root, so balance values can be read at any
// time.
const MissionSystem::Values& MissionSystem::values() {
    static const Values builtIn;
    const GameRoot* root = GameRoot::GetInstance();
    return root ? root->missionSystem().balance : builtIn;
}

// Without a Define table the current balance stays, but the tracks are filled again anyway.
// MissionCount is not touched here: it is set in Init together with the size of the flag arrays.
void MissionSystem::RefreshBalance() {
    if (const Define* define = Define::Resolve()) {
        const auto read = readBalance<Balance::Mission>(*define);
        balance.Exp_balance = read.Exp_balance;
        balance.Max_Lv = read.Max_Lv;
        balance.Season_Months = read.Season_Months;
    }
    fillTracks();
}

void MissionSystem::fillTracks() {
    const MissionRewardInfo* table = MissionRewardInfo::Resolve();
    Reward_Normal_list.resize(RewardSlotCount);
    Reward_Epic_list.resize(RewardSlotCount);
    for (int lv = 0; lv < RewardSlotCount; ++lv) {
        const MissionRewardInfoData* row = table ? table->GetData(lv) : nullptr;
        // A level without a row becomes a gem reward of 0, so its slot can still be claimed and
        // does not block the levels after it.
        const auto type = row ? static_cast<MissionReward_Type>(row->reward_type) : MissionReward_Type::Dia;
        Reward_Normal_list[lv] = {lv, type, row ? row->normal_value : 0};
        Reward_Epic_list[lv] = {lv, type, row ? row->epic_value : 0};
    }
}

bool MissionSystem::is_Vip() {
    const MissionDataModel* model = saved();
    return model && model->IsVip;
}

bool MissionSystem::is_Luxury() {
    const MissionDataModel* model = saved();
    return model && model->IsLuxury;
}

void MissionSystem::set_is_Vip(bool owned) {
    if (MissionDataModel* model = saved()) {
        model->IsVip = owned;
        OnMissionChanged().raise();
    }
}

void MissionSystem::set_is_Luxury(bool owned) {
    if (MissionDataModel* model = saved()) {
        model->IsLuxury = owned;
        OnMissionChanged().raise();
    }
}

int MissionSystem::RewardLv_Safe() {
    const MissionDataModel* model = saved();
    return model ? model->RewardLv : 0;
}

// Normal levels 3, 6, 9 and so on, counted from 0, ask for an ad; level 0 is excluded by the lower
// bound.
bool MissionSystem::is_AD_Reward(Reward_Degree degree, int Lv) {
    return degree == Reward_Degree::Normal && Lv > 2 && Lv % 3 == 0;
}

// Luxury outranks VIP, so an owner of both is reported as 2.
int MissionSystem::premium() {
    return data().IsLuxury ? 2 : data().IsVip ? 1 : 0;
}

void MissionSystem::MissionValue_Increase(Mission_Type type) {
    if (!saved()) return;
    MissionSystem& missions = GameRoot::Instance().missionSystem();
    // The day has to roll over before the count. Otherwise the first action on a new date would be
    // added to the old counters and wiped by the next reset.
    missions.Mission_Reload();
    ++counterOf(data(), type);
    OnMissionChanged().raise();
}

void MissionSystem::Mission_Reload() {
    // Only a later date is a new day: an earlier one comes from a trip west, and waits.
    if (seenLocalNow().date() > data().MissionStartDate.date()) Mission_Reset();
}

// Stamps the current date, so Mission_Reload stays quiet until a later one. Pass experience and
// level are kept.
void MissionSystem::Mission_Reset() {
    MissionDataModel& model = data();
    model.MissionStartDate = seenLocalNow();
    model.TreeCountValue = model.StageClearValue = model.RebirthValue = model.PlayMineValue = 0;
    std::fill(model.ExpGet.begin(), model.ExpGet.end(), false);
    std::fill(model.ExpGetLuxury.begin(), model.ExpGetLuxury.end(), false);
    OnMissionChanged().raise();
}

// The end date itself already belongs to the next season, because the comparison includes it.
bool MissionSystem::seasonClosed() const {
    return !data().IsSeasonStart || seenLocalNow().date() >= data().SeasonEndDate.date();
}

void MissionSystem::Season_Reload() {
    // The very first season starts without raising SeasonNum, as IsSeasonStart is still false
    // then.
    if (seasonClosed()) Season_Reset(data().IsSeasonStart);
}

void MissionSystem::Season_Reset(bool countUp) {
    MissionDataModel& model = data();
    if (countUp) model.SeasonNum += 1;
    // An ad begun in the old season must not claim the same level in the new one.
    _pendingAdRewardLv = -1;
    model.IsSeasonStart = true;
    Mission_Reset();
    model.RewardExp = 0;
    model.RewardLv = 0;
    model.SeasonEndDate = seenLocalNow().addMonths(Season_Months());
    model.IsVip = false;
    model.IsLuxury = false;
    std::fill(model.NormalRewardGet.begin(), model.NormalRewardGet.end(), false);
    std::fill(model.EpicRewardGet.begin(), model.EpicRewardGet.end(), false);
    fillTracks();
    OnSeasonChanged().raise();
    OnMissionChanged().raise();
}

void MissionSystem::NewSeason_Start() {
    // Read before the reset, which clears both passes and would make the log report 0.
    const int ended = premium();
    Season_Reset(true);
    guarded("m_season_reset", [&] { AppsFlyerInit::SendLog_SeasonReset(ended); });
}

// Carries the remainder over and can gain several levels at once: with a balance of 100, gaining
// 250 from level 0 gives level 2 and leaves 50. At Max_Lv further experience is dropped, though
// the event is still raised.
void MissionSystem::Exp_Get(int ExpValue) {
    MissionDataModel& model = data();
    if (model.RewardLv < Max_Lv()) {
        model.RewardExp += ExpValue;
        while (model.RewardExp >= Exp_balance() && model.RewardLv < Max_Lv()) {
            model.RewardExp -= Exp_balance();
            model.RewardLv += 1;
            guarded("m_pass_lv", [&] { AppsFlyerInit::SendLog_PassLv(model.RewardLv); });
        }
    }
    OnMissionChanged().raise();
}

// Claims a mission's experience once. The pass is tested before progress, so a VIP mission answers
// NeedVip to a player without it even when its target has not been met.
MissionClaimResult MissionSystem::Mission_Reward_Get(int MissionIndex) {
    const Mission_info& mission = Mission_list.at(MissionIndex);
    if (mission.Mission_Exp_Get()) return MissionClaimResult::None;
    if (mission.is_VIP_Mission && !data().IsVip) return MissionClaimResult::NeedVip;
    if (Mission_Value_return(mission.type) < mission.MissionValue) return MissionClaimResult::None;
    // Set before Exp_Get, whose event lets views read the mission as claimed, and before
    // ClearedCount, which then includes it in the log.
    mission.set_Mission_Exp_Get(true);
    Exp_Get(mission.ExpValue);
    guarded("m_mission", [&] {
        AppsFlyerInit::SendLog_Mission(MissionIndex, ClearedCount(), data().RewardLv, premium(), 0);
    });
    return MissionClaimResult::Success;
}

int MissionSystem::LuxuryBonus(int ExpValue) {
    // In the default rounding mode halves go to the even number: 5 gives 2.5 and so 2, while 7
    // gives 3.5 and so 4.
    return static_cast<int>(std::nearbyint(static_cast<float>(ExpValue) * 0.5f));
}

MissionClaimResult MissionSystem::Mission_Reward_Get_Luxury(int MissionIndex) {
    const Mission_info& mission = Mission_list.at(MissionIndex);
    // The luxury bonus is a second claim on the same mission, open only after the normal one. That
    // is why progress is not tested again here.
    if (!mission.Mission_Exp_Get() || mission.Mission_Exp_Get_Luxury()) return MissionClaimResult::None;
    if (!data().IsLuxury) return MissionClaimResult::NeedLuxury;
    mission.set_Mission_Exp_Get_Luxury(true);
    Exp_Get(LuxuryBonus(mission.ExpValue));
    guarded("m_mission luxury", [&] {
        AppsFlyerInit::SendLog_Mission(MissionIndex, ClearedCount(), data().RewardLv, premium(), 1);
    });
    return MissionClaimResult::Success;
}

// Decides whether a track reward can be taken and either grants it or asks for an ad. A level
// counts as reached when it is below RewardLv, so RewardLv 3 opens levels 0 to 2. On NeedAd
// nothing has been granted yet; Reward_Get_By_Ad finishes the claim.
RewardClaimOutcome MissionSystem::Reward_Get(Reward_Degree degree, int Lv,
                                             std::optional<glm::vec2> effectFrom) {
    MissionDataModel& model = data();
    if (degree == Reward_Degree::Epic && !model.IsVip) return {RewardClaimResult::NeedVip};
    const bool claimed = trackFlags(model, degree).at(Lv);
    if (!claimed && Lv < model.RewardLv && is_Reward_SequenceLocked(degree, Lv))
        return {RewardClaimResult::SequenceLocked};
    if (claimed || Lv >= model.RewardLv) return {RewardClaimResult::Refused};
    if (!is_AD_Reward(degree, Lv) || ShopSystem::Is_Remove_AD_Reward())
        return Reward_Grant(degree, Lv, effectFrom);

    const Reward_info& reward = Reward_of(degree, Lv);
    GameRoot& root = GameRoot::Instance();
    // Space is checked before the ad is offered, so nobody watches one for a gun or pet that has
    // no place to go.
    if ((reward.type == MissionReward_Type::Gun && !root.gunSystem().is_EmptySlot_Exist()) ||
        (reward.type == MissionReward_Type::Pet && !root.petSystem().is_EmptySlot_Exist()))
        return {RewardClaimResult::InventoryFull};
    _pendingAdRewardLv = Lv;
    return {RewardClaimResult::NeedAd};
}

RewardClaimOutcome MissionSystem::Reward_Get_By_Ad() {
    // Takes the pending level and clears it in one step, so a second callback for the same ad is
    // refused. Level and claim are tested again because they may have changed while the ad ran.
    const int Lv = std::exchange(_pendingAdRewardLv, -1);
    if (Lv < 0 || Lv >= data().RewardLv || data().NormalRewardGet.at(Lv)) return {RewardClaimResult::Refused};
    return Reward_Grant(Reward_Degree::Normal, Lv, std::nullopt);
}

// Delivers the reward without asking whether it was already claimed or reached, so callers must
// have settled that.
RewardClaimOutcome MissionSystem::Reward_Grant(Reward_Degree degree, int Lv,
                                               std::optional<glm::vec2> effectFrom) {
    const Reward_info& reward = Reward_of(degree, Lv);
    const MissionReward_Type type = reward.type;
    const int value = reward.RewardValue;
    GameRoot& root = GameRoot::Instance();
    switch (type) {
    case MissionReward_Type::Dia:
        root.rewardSystem().SetReward({RewardType::Dia, value}, effectFrom);
        if (value > 0)
            guarded("m_get_gem", [&] {
                AppsFlyerInit::SendLog_GetGem(missionGemSource, value, "g", CurrencySystem::Dia());
            });
        break;
    case MissionReward_Type::Core: AdventureSystem::Core_Get(static_cast<int>(Core_Type::ALL), value); break;
    case MissionReward_Type::Pet:
        if (value < 0 || value >= PetSystem::PetCount) return {RewardClaimResult::Refused};
        if (root.petSystem().DrawPet(value) < 0) return {RewardClaimResult::InventoryFull};
        break;
    case MissionReward_Type::Gun:
    // A reward type without a case of its own is treated as a gun.
    default:
        // A number the gun table does not know is refused, not written into the inventory.
        if (value < 0 || value >= GunSystem::GunCount()) return {RewardClaimResult::Refused};
        if (root.gunSystem().AddSpecificGun(value) < 0) return {RewardClaimResult::InventoryFull};
        break;
    }
    // Reached only when none of the cases above returned, so a reward refused for its number or
    // for lack of space can still be claimed later.
    trackFlags(data(), degree).at(Lv) = true;
    OnMissionChanged().raise();
    return {RewardClaimResult::Granted, type, value};
}

int MissionSystem::Mission_Value_return(Mission_Type type) {
    const MissionDataModel* model = saved();
    if (!model) return 0;
    switch (type) {
    case Mission_Type::TreeCount: return model->TreeCountValue;
    case Mission_Type::StageClear: return model->StageClearValue;
    case Mission_Type::Rebirth: return model->RebirthValue;
    case Mission_Type::PlayMine: return model->PlayMineValue;
    }
    return 0;
}

// A claimed mission reports LuxuryBonus until the second claim, whether or not the player owns the
// luxury pass; the claim itself answers NeedLuxury.
RewardStatus_Type MissionSystem::Mission_Status_return(const Mission_info& info) const {
    if (!info.Mission_Exp_Get())
        return Mission_Value_return(info.type) < info.MissionValue ? RewardStatus_Type::NonClear
                                                                   : RewardStatus_Type::GetAble;
    return info.Mission_Exp_Get_Luxury() ? RewardStatus_Type::Get : RewardStatus_Type::LuxuryBonus;
}

// Looks only at the claim flag and the level. GetAble can therefore still meet NeedVip,
// SequenceLocked or NeedAd in Reward_Get.
RewardStatus_Type MissionSystem::Reward_Status_return(Reward_Degree degree, int Lv) const {
    if (trackFlags(data(), degree).valueOr(Lv, false)) return RewardStatus_Type::Get;
    return Reward_Clear(Lv) ? RewardStatus_Type::GetAble : RewardStatus_Type::NonClear;
}

bool MissionSystem::Reward_Clear(int Lv) const {
    return Lv < data().RewardLv;
}

// Reached levels are full and later ones empty; the current one shows its share, so 50 of 100
// experience gives 0.5. The test for a balance of 0 or less also prevents a division by zero.
float MissionSystem::Reward_Slot_fillValue_return(int Lv) const {
    const MissionDataModel& model = data();
    if (Lv < model.RewardLv) return 1;
    if (Lv > model.RewardLv || Exp_balance() <= 0) return 0;
    return static_cast<float>(model.RewardExp) / static_cast<float>(Exp_balance());
}

// The order spans both tracks, so the degree does not matter. For a VIP, an unclaimed epic reward
// at level 2 also holds back the normal reward at level 3.
bool MissionSystem::is_Reward_SequenceLocked(Reward_Degree, int Lv) const {
    if (Lv <= 0) return false;
    const int first = First_Unclaimed_Reward_Lv_return();
    return first >= 0 && first < Lv;
}

// Levels not yet reached count as unclaimed too, so -1 means the whole pass is done. Epic slots
// count only with VIP, so buying it can move the result back to an earlier level.
int MissionSystem::First_Unclaimed_Reward_Lv_return() const {
    const MissionDataModel& model = data();
    for (int lv = 0; lv < RewardSlotCount; ++lv)
        if (!model.NormalRewardGet.valueOr(lv, false) ||
            (model.IsVip && !model.EpicRewardGet.valueOr(lv, false)))
            return lv;
    return -1;
}

int MissionSystem::Scroll_Target_Lv_return() const {
    int target = First_Unclaimed_Reward_Lv_return();
    // With nothing left to claim among the reached levels, the view goes to the current level. The
    // clamp then keeps it on the last slot when RewardLv equals or exceeds the slot count.
    if (target < 0 || target >= data().RewardLv) target = data().RewardLv;
    return std::clamp(target, 0, RewardSlotCount - 1);
}

int MissionSystem::Next_GetAble_Reward_Lv_return() const {
    const int first = First_Unclaimed_Reward_Lv_return();
    // An unclaimed level that has not been reached yields -1 as well, the same as a finished pass.
    return first >= 0 && first < data().RewardLv ? first : -1;
}

bool MissionSystem::is_All_Reward_Get_return() const {
    return First_Unclaimed_Reward_Lv_return() < 0;
}

int MissionSystem::ClearedCount() const {
    return static_cast<int>(std::count(data().ExpGet.begin(), data().ExpGet.end(), true));
}

// Considers missions only, not rewards waiting on the tracks. A mission already claimed still
// counts while a luxury owner has its bonus open.
bool MissionSystem::HasClaimable_return() {
    const MissionDataModel* model = saved();
    if (!model) return false;
    for (const Mission_info& mission : GameRoot::Instance().missionSystem().Mission_list) {
        if (mission.is_VIP_Mission && !model->IsVip) continue;
        if (Mission_Value_return(mission.type) < mission.MissionValue) continue;
        if (!mission.Mission_Exp_Get() || (model->IsLuxury && !mission.Mission_Exp_Get_Luxury())) return true;
    }
    return false;
}

const Reward_info& MissionSystem::Reward_of(Reward_Degree degree, int Lv) const {
    return (degree == Reward_Degree::Epic ? Reward_Epic_list : Reward_Normal_list).at(Lv);
}

} // namespace qv
