/*
 * Checks that skins are bought with gems, that owning one raises damage, speed and income while
 * wearing it changes the look, and that purchases and selections survive a save or are repaired on
 * load.
 */
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/save/collection_data_model.h"
#include "game/skins/skin_system.h"
#include "game/squad/unit.h"
#include "support/game_test.h"

namespace qv {
namespace {

class SkinTest : public GameTest {
protected:
    static SkinSystem& skins() { return GameRoot::Instance().skinSystem(); }
};

TEST_F(SkinTest, OwningGivesTheBonusAndWearingOnlyTheLook) {
    boot();
    // Replaces the row and keeps a copy; its 100 damage makes 100 + 100 percent, hence the doubled
    // damage below.
    const Skin_info bonus = skins().Skin_list[8] = {100, 50, 7};
    const Vexnum damage = Unit::Alive.at(0)->stats().Damage.amount;
    CurrencySystem::setDia(skins().Price_return(8) - 1);
    // One gem short, not owned, unknown number: all three calls run, because each has to return
    // false.
    EXPECT_FALSE(skins().TryPurchase(8) || skins().TrySelect(8) || skins().TryPurchase(40));
    // Enough for two, so the second purchase fails because the skin is owned and not for want of
    // gems.
    CurrencySystem::setDia(2 * skins().Price_return(8));
    EXPECT_TRUE(skins().TryPurchase(8));
    EXPECT_FALSE(skins().TryPurchase(8));
    EXPECT_EQ(CurrencySystem::Dia(), skins().Price_return(8));
    EXPECT_EQ(SkinSystem::Damage_Accum(), 100 + bonus.Damage);
    EXPECT_EQ(SkinSystem::Speed_Accum(), 100 + bonus.Speed);
    EXPECT_EQ(CurrencySystem::MoneyValue_return(100), 100 + bonus.Money);
    EXPECT_EQ(Unit::Alive.at(0)->stats().Damage.amount, damage * 2);

    EXPECT_EQ(skins().Selected_num(), 0);
    EXPECT_TRUE(skins().TrySelect(8));
    EXPECT_EQ(skins().Skin_Bone_return(), Sprite::named("Skin_08_Body"));
    skins().CheatSetValueZero(true);
    EXPECT_EQ(SkinSystem::Damage_Accum(), 100);
}

TEST_F(SkinTest, TheSaveThatHoldsTheChargeHoldsTheSkin) {
    runEarlierLaunch([this] {
        CurrencySystem::setDia(skins().Price_return(7) + 1);
        skins().TryPurchase(7);
        // Killed once the frame has written what it asked for.
        player().frame();
        // Blocks later saves, so the charge and the skin must both be in what that one frame
        // wrote.
        Gamemanager::DisallowSave();
    });
    boot();
    EXPECT_EQ(CurrencySystem::Dia(), 1);
    EXPECT_TRUE(skins().is_Unlock(7));
}

TEST_F(SkinTest, AShortListIsWidenedAndAnUnknownSelectionReset) {
    boot();
    skins().Skin_Unlock() = {true, false, true};
    SkinSystem::Data().SkinSelectedNum = 45;
    // Init must fill the three entries up to SkinCount without losing the owned skin 2, and
    // replace selection 45 with 0.
    skins().Init();
    EXPECT_EQ(skins().Skin_Unlock().count(), SkinSystem::SkinCount);
    EXPECT_TRUE(skins().is_Unlock(2));
    EXPECT_EQ(skins().Selected_num(), 0);
}

} // namespace
} // namespace qv
