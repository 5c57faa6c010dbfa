/*
 * Turns the save models into FlatBuffers bytes and back. Each Layout pairs a model with its schema
 * table and lists the slots that join their fields, and the shared encode and decode work from
 * those lists. Writing runs OnBeforeSerialize() and then encodes; reading verifies the bytes,
 * decodes them and then runs OnAfterDeserialize(). A new saved field needs its schema entry, its
 * model member and a slot here.
 */
#include "game/save/data_models.h"
#include "game/save/internal_root_data_model.h"
#include "game/save/table_codec.h"

#include "save_schema/adventure_data_generated.h"
#include "save_schema/collection_data_generated.h"
#include "save_schema/currency_data_generated.h"
#include "save_schema/internal_root_data_generated.h"
#include "save_schema/mission_data_generated.h"
#include "save_schema/progression_data_generated.h"
#include "save_schema/shop_data_generated.h"
#include "save_schema/system_data_generated.h"

namespace qv {
namespace codec {

// Gives each Layout the names Model and Table, which SLOT relies on.
template <class M, class T>
struct Pairing {
    using Model = M;
    using Table = T;
};

// The schema name serves for both reading and writing: SLOT(dia, Dia) joins Model::Dia with
// Table::dia and Builder::add_dia. A misspelt name does not compile, but two swapped members of
// the same type do, and would exchange their saved values.
#define SLOT(field, member) slot(&Model::member, &Table::field, &Table::Builder::add_##field)

template <>
struct Layout<ModuleDataModel> : Pairing<ModuleDataModel, schema::ModuleData> {
    // The bytes are another model's finished buffer and are carried here as they are. The key
    // stays optional, so that InternalRootDataModel can refuse an entry that has none.
    static constexpr std::tuple slots{
        SLOT(key, Key),
        SLOT(bytes, Bytes),
    };
};

template <>
struct Layout<InternalRootDataModel> : Pairing<InternalRootDataModel, schema::InternalRootData> {
    // The checksum is filled from the modules in OnBeforeSerialize(), so a value set by hand is
    // replaced on writing.
    static constexpr std::tuple slots{
        SLOT(modules, Modules),
        SLOT(checksum, Checksum),
    };
};

template <>
struct Layout<SystemDataModel> : Pairing<SystemDataModel, schema::SystemData> {
    // FlatBuffers finds a field by its schema id, so the order of these lines does not decide how
    // an older save is read.
    static constexpr std::tuple slots{
        SLOT(bundle_code, BundleCode),
        SLOT(total_play_time, TotalPlayTime),
        SLOT(last_save_time, LastSaveTime),
        SLOT(bgm_mute, BgmMute),
        SLOT(sfx_mute, SfxMute),
        SLOT(playfab_email, PlayfabEmail),
        SLOT(playfab_display_name, PlayfabDisplayName),
        SLOT(last_check_date, LastCheckDate),
        SLOT(check_num, CheckNum),
        SLOT(is_reviewed, IsReviewed),
        SLOT(tutorial_cleared, TutorialCleared),
        SLOT(reset_day_time, ResetDayTime),
        SLOT(language, Language),
        SLOT(first_stage_failed, FirstStageFailed),
        SLOT(vibrate_mute, VibrateMute),
        SLOT(auto_upgrade_disabled, AutoUpgradeDisabled),
        SLOT(shake_mute, ShakeMute),
        SLOT(inter_daily_counts, InterDailyCounts),
        SLOT(ad_watch_count, AdWatchCount),
        SLOT(weapon_get_counts, WeaponGetCounts),
        SLOT(ab_test_values, AbTestValues),
        SLOT(latest_time_seen, LatestTimeSeen),
    };

    // The password has no slot above: it is only picked up from the table here, into a member
    // meant for migration.
    static void afterRead(Model& model, const Table& table) {
        decode(model.passwordToMigrate, table.playfab_password());
    }
};

template <>
struct Layout<VexnumDataModel> : Pairing<VexnumDataModel, schema::VexnumData> {
    // Digits and exponent are stored apart, which keeps the exact number where a double would
    // round it.
    static constexpr std::tuple slots{
        SLOT(digits, Digits),
        SLOT(exponent, Exponent),
    };

    // Unusable digits must reject the file now, while there is still a fallback to try.
    static void afterRead(Model& model, const Table&) { model.ToVexnum(); }
};

template <>
struct Layout<CurrencyDataModel> : Pairing<CurrencyDataModel, schema::CurrencyData> {
    // The first three are tables of their own, laid out by VexnumDataModel above; the last two are
    // plain ints.
    static constexpr std::tuple slots{
        SLOT(money, Money), SLOT(money_accum, MoneyAccum), SLOT(ruby, Ruby),
        SLOT(dia, Dia),     SLOT(pet_coin, PetCoin),
    };
};

template <>
struct Layout<ProgressionDataModel> : Pairing<ProgressionDataModel, schema::ProgressionData> {
    // rebirth_upgrade_lv may come back with another length, which RebirthSystem::Init() repairs.
    // upgrade_rebirth_iap_owed is what carries a paid boost over a relaunch, so it has to stay in
    // this list.
    static constexpr std::tuple slots{
        SLOT(upgrade_lv, UpgradeLv),
        SLOT(rebirth_upgrade_lv, RebirthUpgradeLv),
        SLOT(rebirth_count, RebirthCount),
        SLOT(upgrade_rebirth_use_count, UpgradeRebirthUseCount),
        SLOT(stage_now, StageNow),
        SLOT(level_now, LevelNow),
        SLOT(stage_value_max, StageValueMax),
        SLOT(sent_wave_ratios, SentWaveRatios),
        SLOT(speedrun_stage_now, SpeedrunStageNow),
        SLOT(boss_stage, BossStage),
        SLOT(wave_now, WaveNow),
        SLOT(lv_now, LvNow),
        SLOT(money_buff_time, MoneyBuffTime),
        SLOT(power_buff_time, PowerBuffTime),
        SLOT(rebirth_stage_value_max, RebirthStageValueMax),
        SLOT(upgrade_rebirth_iap_use_count, UpgradeRebirthIapUseCount),
        SLOT(mine_best_reward, MineBestReward),
        SLOT(upgrade_rebirth_iap_owed, UpgradeRebirthIapOwed),
    };
};

template <>
struct Layout<RelicDataModel> : Pairing<RelicDataModel, schema::RelicData> {
    // One entry of the relics list in CollectionDataModel; it has no buffer of its own.
    static constexpr std::tuple slots{
        SLOT(lv, Lv),
        SLOT(count, Count),
        SLOT(is_unlock, IsUnlock),
    };
};

template <>
struct Layout<CollectionDataModel> : Pairing<CollectionDataModel, schema::CollectionData> {
    // owned_pet_list and owned_pet_lock_group belong together by index, so saving one without the
    // other would lose track of which pet is locked.
    static constexpr std::tuple slots{
        SLOT(gun_selected_items, GunSelectedItems),
        SLOT(gun_collect, GunCollect),
        SLOT(owned_gun_list, OwnedGunList),
        SLOT(pet_selected_items, PetSelectedItems),
        SLOT(pet_collect, PetCollect),
        SLOT(owned_pet_list, OwnedPetList),
        SLOT(owned_pet_lock_group, OwnedPetLockGroup),
        SLOT(selected_lock_group, SelectedLockGroup),
        SLOT(skin_unlock, SkinUnlock),
        SLOT(skin_selected_num, SkinSelectedNum),
        SLOT(free_gacha_count, FreeGachaCount),
        SLOT(fish_inventory, FishInventory),
        SLOT(relics, Relics),
        SLOT(ad_gun_end_utc_ticks, AdGunEndUtcTicks),
        SLOT(ad_gun_slot_index, AdGunSlotIndex),
        SLOT(ad_gun_num, AdGunNum),
        SLOT(ad_gun_granted, AdGunGranted),
    };
};

template <>
struct Layout<ShopDataModel> : Pairing<ShopDataModel, schema::ShopData> {
    // Purchases and their limits outlast a session only through these slots; a member without one
    // would not reach the file.
    static constexpr std::tuple slots{
        SLOT(is_remove_ad_forced, IsRemoveAdForced),
        SLOT(is_remove_ad_all, IsRemoveAdAll),
        SLOT(is_auto_upgrade_pack, IsAutoUpgradePack),
        SLOT(is_buff_pack, IsBuffPack),
        SLOT(is_dia_pack, IsDiaPack),
        SLOT(is_mine_pack, IsMinePack),
        SLOT(purchase_count, PurchaseCount),
        SLOT(processed_txn_ids, ProcessedTxnIds),
        SLOT(dia_pig_dia_now, DiaPigDiaNow),
        SLOT(dia_pig_last_tick_time, DiaPigLastTickTime),
        SLOT(last_daily_core_purchase, LastDailyCorePurchase),
        SLOT(last_weekly_core_purchase, LastWeeklyCorePurchase),
        SLOT(mine_ticket_use_count, MineTicketUseCount),
        SLOT(buy_in_app_ids, BuyInAppIds),
        SLOT(step_up_purchased, StepUpPurchased),
        SLOT(step_up_start_time, StepUpStartTime),
        SLOT(weekly_gun_purchase_counts, WeeklyGunPurchaseCounts),
        SLOT(weekly_gun_week_index, WeeklyGunWeekIndex),
        SLOT(plus_pack_purchase_time, PlusPackPurchaseTime),
    };
};

template <>
struct Layout<MissionDataModel> : Pairing<MissionDataModel, schema::MissionData> {
    // The four flag arrays at the end record what was claimed, two by mission and two by pass
    // level, and each has its own slot.
    static constexpr std::tuple slots{
        SLOT(reward_lv, RewardLv),
        SLOT(reward_exp, RewardExp),
        SLOT(season_num, SeasonNum),
        SLOT(tree_count_value, TreeCountValue),
        SLOT(stage_clear_value, StageClearValue),
        SLOT(rebirth_value, RebirthValue),
        SLOT(play_mine_value, PlayMineValue),
        SLOT(is_season_start, IsSeasonStart),
        SLOT(is_vip, IsVip),
        SLOT(is_luxury, IsLuxury),
        SLOT(season_end_date, SeasonEndDate),
        SLOT(mission_start_date, MissionStartDate),
        SLOT(exp_get, ExpGet),
        SLOT(exp_get_luxury, ExpGetLuxury),
        SLOT(normal_reward_get, NormalRewardGet),
        SLOT(epic_reward_get, EpicRewardGet),
    };
};

template <>
struct Layout<AdventureMapDataModel> : Pairing<AdventureMapDataModel, schema::AdventureMapData> {
    // Layouts of nested tables stand before those that contain them, since a specialisation must
    // be declared before its first use.
    static constexpr std::tuple slots{
        SLOT(is_enter, IsEnter),
        SLOT(enter_time, EnterTime),
    };
};

template <>
struct Layout<AdventureMapTypeDataModel> : Pairing<AdventureMapTypeDataModel, schema::AdventureMapTypeData> {
    // FlatBuffers has no vector of vectors, so this table wraps the inner list of maps.
    static constexpr std::tuple slots{
        SLOT(maps, Maps),
    };
};

template <>
struct Layout<AdventureDataModel> : Pairing<AdventureDataModel, schema::AdventureData> {
    // map_types holds the wrapper tables above, one for each map type.
    static constexpr std::tuple slots{
        SLOT(map_types, MapTypes),   SLOT(currency_core, CurrencyCore),          SLOT(lv, Lv), SLOT(exp, Exp),
        SLOT(ticket_now, TicketNow), SLOT(last_ticket_charge, LastTicketCharge),
    };
};

#undef SLOT

} // namespace codec

template <class Model>
std::string RootDataModel<Model>::SerializeToBytes() {
    // Must come before encoding: the envelope computes its checksum in this hook, and would
    // otherwise store the previous one.
    OnBeforeSerialize();
    // 256 is only the starting size in bytes; the builder grows when a model needs more.
    codec::Builder builder(256);
    // No file identifier is written, which is why the verifier below is given nullptr.
    builder.Finish(codec::encode(builder, static_cast<const Model&>(*this)));
    // Copied out with an explicit size, because the builder frees its buffer on return and the
    // bytes may contain zeros.
    return {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()};
}

template <class Model>
IRootDataModel& RootDataModel<Model>::DeserializeFromBytes(std::string_view bytes) {
    using Table = typename codec::Layout<Model>::Table;
    // A module's bytes lie unaligned inside the envelope.
    const std::vector<std::uint8_t> aligned(bytes.begin(), bytes.end());
    // The size is tested first, because the verifier asserts that a buffer is below this limit.
    // GetRoot() follows offsets without checking them, so verification has to precede it.
    if (aligned.size() >= FLATBUFFERS_MAX_BUFFER_SIZE ||
        !flatbuffers::Verifier(aligned.data(), aligned.size()).VerifyBuffer<Table>(nullptr))
        fail("The bytes do not verify");
    // Decodes straight into this object, so an error thrown from here on leaves it changed, and
    // its earlier contents are gone.
    codec::decode(static_cast<Model&>(*this), flatbuffers::GetRoot<Table>(aligned.data()));
    // Runs on the complete model: the envelope compares its checksum here, for which it needs all
    // its modules.
    OnAfterDeserialize();
    return *this;
}

// The two function bodies above are visible only in this source file, so each root model needs a
// line here, or its users fail to link. Nested models such as VexnumDataModel need only a Layout.
template struct RootDataModel<InternalRootDataModel>;
template struct RootDataModel<SystemDataModel>;
template struct RootDataModel<CurrencyDataModel>;
template struct RootDataModel<ProgressionDataModel>;
template struct RootDataModel<CollectionDataModel>;
template struct RootDataModel<ShopDataModel>;
template struct RootDataModel<MissionDataModel>;
template struct RootDataModel<AdventureDataModel>;

} // namespace qv
