/*
 * Writes absurd numbers into a sound save, launches the game on it and checks that the numbers are
 * back in their range. An earlier launch makes the save, spoils the models in memory, writes them
 * out and ends at once; the launch under test then loads the result. AbsurdSave does this for four
 * groups of numbers with the smallest and the largest int, and checks the ranges once after
 * loading and once more after a stretch of play. RepairedSave instead pins down what certain
 * repaired values become.
 */
#include "game/battle/boulder_wave_table.h"
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/guns/gun_system.h"
#include "game/progress/mission_system.h"
#include "game/save/data_models.h"
#include "game/save/user_data_system.h"
#include "game/tables/collection_tables.h"
#include "game/tables/upgrade_tables.h"
#include "support/game_test.h"

namespace qv {
namespace {

// The suite below casts the numbers 0 to 3 to Where, so a group added here also needs a wider
// range there.
struct Absurdity {
    // Which numbers of a sound save are replaced, and by what.
    enum Where { Stages, Levels, Items, Counters } where;
    int value;
};

// Changes just the models in memory. The caller has to write them out afterwards.
void spoil(const Absurdity& absurdity) {
    auto& progress = UserDataSystem::Get<ProgressionDataModel>();
    auto& items = UserDataSystem::Get<CollectionDataModel>();
    auto& system = UserDataSystem::Get<SystemDataModel>();
    auto& wallet = UserDataSystem::Get<CurrencyDataModel>();
    const int value = absurdity.value;
    switch (absurdity.where) {
    case Absurdity::Stages:
        progress.StageNow = progress.LevelNow = progress.StageValueMax = progress.RebirthStageValueMax =
            value;
        break;
    case Absurdity::Levels:
        for (auto* levels : {&progress.UpgradeLv, &progress.RebirthUpgradeLv})
            std::ranges::fill(*levels, value);
        break;
    case Absurdity::Items:
        for (auto* list :
             {&items.OwnedGunList, &items.OwnedPetList, &items.PetSelectedItems, &items.FishInventory})
            std::fill_n(list->begin(), 2, value);
        items.SkinSelectedNum = items.AdGunSlotIndex = items.AdGunNum = value;
        // Widened before multiplying, as the product does not fit an int. Either extreme comes
        // close to the end of the 64-bit range without passing it: the largest int gives 2^63 -
        // 2^32 - 2^31 + 1.
        items.AdGunEndUtcTicks = std::int64_t{value} * 0xffffffff;
        break;
    case Absurdity::Counters:
        system.CheckNum = system.AdWatchCount = items.FreeGachaCount = wallet.Dia = wallet.PetCoin = value;
        progress.RebirthCount = progress.UpgradeRebirthUseCount = progress.SpeedrunStageNow =
            progress.BossStage = value;
        // Round brackets make this 13 copies of the value; braces would make a list of two
        // numbers.
        system.WeaponGetCounts = std::vector(13, value);
        // About 2.1e37 in size, which a float still holds as a finite number, so the range check
        // meets a huge value and not an infinity.
        system.TotalPlayTime = progress.MoneyBuffTime = static_cast<float>(value) * 1e28f;
        break;
    }
}

// Whatever the save held, the game plays on numbers in their range.
void expectEveryNumberInRange() {
    const auto& progress = UserDataSystem::Get<ProgressionDataModel>();
    const auto& items = UserDataSystem::Get<CollectionDataModel>();
    const auto& system = UserDataSystem::Get<SystemDataModel>();
    const auto& wallet = UserDataSystem::Get<CurrencyDataModel>();
    EXPECT_GE(progress.StageNow, 0);
    EXPECT_GE(progress.LevelNow, 0);
    // The limit depends on the stage, so the level is checked against the stage that was loaded
    // with it.
    EXPECT_LT(progress.LevelNow, BoulderWaveTable::LevelCountOf(progress.StageNow));
    // The checks form a chain: the present stage is at most the best one, and the best is at most
    // 1'000'009. The best before a rebirth lies between 0 and the best.
    EXPECT_LE(StageProgress::stageValue(progress.StageNow, progress.LevelNow), progress.StageValueMax);
    EXPECT_LE(progress.StageValueMax, 1'000'009);
    EXPECT_GE(progress.RebirthStageValueMax, 0);
    EXPECT_LE(progress.RebirthStageValueMax, progress.StageValueMax);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(progress.UpgradeLv[i], 0);
        EXPECT_LE(progress.UpgradeLv[i], MainUpgradeInfo::get().row(i).max_lv);
        EXPECT_GE(progress.RebirthUpgradeLv[i], 0);
        EXPECT_LE(progress.RebirthUpgradeLv[i], RebirthUpgradeInfo::get().row(i).max_lv);
    }
    for (const int count :
         {progress.RebirthCount, progress.UpgradeRebirthUseCount, progress.SpeedrunStageNow,
          progress.BossStage, system.AdWatchCount, items.FreeGachaCount, wallet.Dia, wallet.PetCoin})
        EXPECT_GE(count, 0);
    EXPECT_LE(system.CheckNum, 7);
    for (const int count : system.WeaponGetCounts) EXPECT_GE(count, 0);
    // These lists may hold -1, unlike the counts above, which stop at 0.
    for (const auto* list :
         {&items.OwnedGunList, &items.OwnedPetList, &items.PetSelectedItems, &items.FishInventory})
        for (const int item : *list) EXPECT_GE(item, -1);
    EXPECT_GE(items.SkinSelectedNum, 0);
    EXPECT_LT(items.SkinSelectedNum, SkinInfo::get().count());
    EXPECT_GE(system.TotalPlayTime, 0);
    EXPECT_LE(progress.MoneyBuffTime, 900);
}

class AbsurdSave : public GameTest, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(AbsurdSave, StillPlays) {
    runEarlierLaunch([&] {
        play("stage 60 1\n lobby\n gems 1000");
        // Saves the sound state first. The spoiling comes after it, and the models are then
        // written directly through UserData().
        Gamemanager::SaveGameNow();
        spoil({Absurdity::Where(std::get<0>(GetParam())), std::get<1>(GetParam())});
        Gamemanager::UserData().Save();
        // Ends the process on the spot, without destructors or exit handlers, so that nothing can
        // write a later save over the spoiled one.
        _exit(0);
    });
    // A day later, so that what the game does on a new day also runs on the repaired numbers.
    options.now = options.now.addDays(1);
    boot();
    play("wait 1\n lobby");
    expectEveryNumberInRange();
    play("wait 15");
    for (const char* button : {"Guns", "Pets", "Fish", "Skins", "Rebirth", "Daily", "Buffs"}) {
        // Whether the press succeeded is not checked, since the repaired numbers may leave a
        // button out of reach. What counts is that the game survives the attempt.
        player().tryTap(button);
        player().lobby();
    }
    play("monkey 40\n lobby");
    // Saving must still be allowed, so a spoiled number is repaired and does not count as a
    // damaged file.
    EXPECT_TRUE(Gamemanager::SaveAllowed());
    expectEveryNumberInRange();
}

class RepairedSave : public GameTest {};

TEST_F(RepairedSave, AnAbsurdBestRisesToTheStageAndNoOfferOrSeasonOutlastsItsLength) {
    runEarlierLaunch([&] {
        play("stage 60 2\n lobby");
        // The offer has to exist before its end is moved, or there would be nothing to cut short.
        ASSERT_TRUE(GameRoot::Instance().gunSystem().Cheat_GiveAdGun(1, 1));
        Gamemanager::SaveGameNow();
        // The smallest int lies far below the stage reached, so the best has to rise, while the
        // two dates below have to come down.
        UserDataSystem::Get<ProgressionDataModel>().StageValueMax = std::numeric_limits<int>::min();
        UserDataSystem::Get<CollectionDataModel>().AdGunEndUtcTicks = DateTime::maxTicks;
        UserDataSystem::Get<MissionDataModel>().SeasonEndDate = DateTime::of(9999, 12, 31);
        Gamemanager::UserData().Save();
        _exit(0);
    });
    boot();
    const auto& progress = UserDataSystem::Get<ProgressionDataModel>();
    // The value counts from zero: stage 60 and level 2 give 59 * 10 + 1 = 591.
    EXPECT_EQ(StageProgress::stageValue(progress.StageNow, progress.LevelNow), 591);
    EXPECT_EQ(progress.StageValueMax, 591);

    const GunSystem& guns = GameRoot::Instance().gunSystem();
    ASSERT_TRUE(guns.Has_AdRewardGun());
    // An offer that claimed to last until the end of time has at most half an hour left after
    // loading.
    EXPECT_LE(guns.AD_Gun_RemainSec(), 1800);
    // Compared with the present local time plus the length of one season, so the year 9999 cannot
    // stand.
    EXPECT_LE(UserDataSystem::Get<MissionDataModel>().SeasonEndDate,
              seenLocalNow().addMonths(MissionSystem::Season_Months()));
}

// Range leaves out its upper end, so the groups are 0 to 3, and with two values each that makes
// eight cases.
INSTANTIATE_TEST_SUITE_P(, AbsurdSave,
                         testing::Combine(testing::Range(0, 4),
                                          testing::Values(std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max())));

} // namespace
} // namespace qv
