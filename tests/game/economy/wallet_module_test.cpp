#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/save/currency_data_model.h"
#include "game/save/user_data_system.h"
#include "game/ui/hud_top.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

// What the currency bar shows for gems, or nothing while it is not on screen.
std::optional<std::string> gemCounter() {
    const HudTop* bar = UISystem::exists() ? ui().GetUI<HudTop>() : nullptr;
    const Node* value = bar && bar->live() ? bar->node().find("Slots/Dia/Value") : nullptr;
    if (!value || !value->activeInHierarchy()) return std::nullopt;
    return value->require<Text>().value();
}

class WalletModule : public GameTest {};

// The wallet is the currency module: there is no other copy for the two to disagree.
TEST_F(WalletModule, AChangeInTheModuleShowsOnTheCounterAndOneThroughTheWalletIsInTheModule) {
    boot();
    player().lobby();
    auto& module = UserDataSystem::Get<CurrencyDataModel>();
    module.Dia = 4321;
    player().wait(1);
    EXPECT_EQ(gemCounter(), "4321");
    EXPECT_EQ(CurrencySystem::Dia(), 4321);

    module.Money.SetFrom(Vexnum(500));
    EXPECT_EQ(CurrencySystem::Money(), 500);
    CurrencySystem::Get_Dia(9);
    CurrencySystem::Get_Money_Raw(25);
    CurrencySystem::Get_Ruby(3);
    EXPECT_EQ(module.Dia, 4330);
    EXPECT_EQ(module.Money.ToVexnum(), 525);
    EXPECT_EQ(module.Ruby.ToVexnum(), 3);
    EXPECT_EQ(module.MoneyAccum.ToVexnum(), 25);
    player().wait(1);
    EXPECT_EQ(gemCounter(), "4330");
}

// Before the save has loaded there is no wallet to read, and a screen that tried would fail the boot's
// step, which every test of the real game would see. From its first frame the counter shows the saved gems.
TEST_F(WalletModule, NoScreenReadsTheWalletBeforeTheSaveHasLoaded) {
    runEarlierLaunch([] {
        CurrencySystem::setDia(777);
        ASSERT_TRUE(Gamemanager::SaveGameNow());
    });
    EXPECT_THROW(CurrencySystem::Dia(), Error);
    player().launch();
    for (int frame = 0; frame < 600 && !GameRoot::BootFinished(); ++frame) {
        player().frame();
        if (const auto counter = gemCounter()) {
            EXPECT_TRUE(UserDataSystem::isLoaded());
            EXPECT_EQ(*counter, "777");
        }
    }
    EXPECT_TRUE(GameRoot::BootFinished());
    player().wait(1);
    EXPECT_EQ(gemCounter(), "777");
}

} // namespace
} // namespace qv
