/*
 * Checks the currency bar at the top of the screen: how its numbers roll, when slots appear, and
 * how reward icons fly to them. The fixture stops game time, since the bar runs on real time, and
 * lets the gem counter settle at 0 before each test. A reward changes the wallet at once, but the
 * number on the bar waits until its icons arrive.
 */
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/ui/hud_top.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

class CurrencyBar : public GameTest {
protected:
    void SetUp() override {
        boot();
        // The bar runs on real time, and the battle must not pay into the wallet.
        Time::setScale(0);
        play("gems 0\nwait 1");
    }

    static HudTop& hud() { return *ui().GetUI<HudTop>(); }
    static RewardSystem& rewards() { return GameRoot::Instance().rewardSystem(); }
    static bool shown(const std::string& slot) { return hud().node().find(slot)->activeSelf(); }
    static std::string number(const std::string& slot) {
        return hud().node().find(slot + "/Value")->require<Text>().value();
    }

    // Returns the highest number of icons seen in any of 150 frames. By then all must have landed,
    // so the helper also fails a test whose icons stay behind.
    int mostIconsInFlight(const Reward& reward, RewardEffectSize size) {
        hud().ShowCurrencyEffect(reward, {}, {}, size);
        int most = 0;
        for (int frame = 0; frame < 150; ++frame) {
            player().frame();
            most = std::max(most, iconsInFlight());
        }
        EXPECT_EQ(iconsInFlight(), 0);
        return most;
    }

    static int iconsInFlight() {
        // Counts live icons alone, because finished ones may remain as children of the bar.
        return static_cast<int>(
            std::ranges::count_if(hud().node().allInChildren<CurrencyEffect>(), &Component::live));
    }
};

// The visible gem slot is still between the two values after 0.2 and exact after 0.5. The hidden
// pet coin slot takes its value at once, even at the top of the int range.
TEST_F(CurrencyBar, RollsToTheExactCountHoweverLong) {
    play("gems 123456\npetcoins 2147483647\nwait 0.2");
    EXPECT_GT(std::stoi(number("Dia")), 0);
    EXPECT_LT(std::stoi(number("Dia")), 123456);
    EXPECT_EQ(number("PetCoin"), "2147483647") << "a hidden slot jumps";
    play("wait 0.3");
    EXPECT_EQ(number("Dia"), "123456");
}

TEST_F(CurrencyBar, AllFourSlotsFitTheNarrowestScreen) {
    // Ruby and PetCoin are otherwise hidden, so they are held open long enough for the layout to
    // be measured.
    hud().ShowFlagForDuration(UIBase::ShowFlag::Ruby | UIBase::ShowFlag::PetCoin, 5);
    play("resize 420 980\nmoney 888.8e30\ngems 123456\nrubies 888.8e30\npetcoins 12345\nwait 1\ncheck-text");
    EXPECT_LE(player().visible("Slots/PetCoin").worldRect().max.x, hud().node().worldRect().max.x);
}

// The number is still 0 after 0.7, while the icons fly, and 50 after 1.3. A deferred reward starts
// no flight, so even after 3 the number is unchanged; the flush starts it and the same wait leads
// to 75.
TEST_F(CurrencyBar, TheNumberWaitsForItsIcons) {
    rewards().SetRewardFromCenter({RewardType::Dia, 50});
    play("wait 0.7");
    EXPECT_EQ(number("Dia"), "0");
    play("wait 0.6");
    EXPECT_EQ(number("Dia"), "50");

    rewards().SetRewardDeferredEffect({RewardType::Dia, 25});
    play("wait 3");
    EXPECT_EQ(number("Dia"), "50");
    rewards().FlushDeferredEffect(RewardType::Dia);
    play("wait 1.3");
    EXPECT_EQ(number("Dia"), "75");
}

// Half a coin sends no icon and 3 coins send three. 1e300 fits no integer, so the amount has to be
// capped before it becomes a count: 60 for a full effect, 5 for a small one.
TEST_F(CurrencyBar, FliesAnIconForEachUnitUpToACapAndTakesThemAllBack) {
    EXPECT_EQ(mostIconsInFlight({RewardType::Money, 0.5}, RewardEffectSize::Full), 0);
    EXPECT_EQ(mostIconsInFlight({RewardType::Money, 3}, RewardEffectSize::Full), 3);
    EXPECT_EQ(mostIconsInFlight({RewardType::Money, 1e300}, RewardEffectSize::Full), 60);
    EXPECT_EQ(mostIconsInFlight({RewardType::Dia, 40}, RewardEffectSize::Small), 5);
}

TEST_F(CurrencyBar, AHiddenSlotShowsWhileIconsFlyToIt) {
    hud().ShowCurrencyEffect({RewardType::Ruby, 3}, {});
    play("wait 1");
    hud().ShowCurrencyEffect({RewardType::PetCoin, 3}, {});
    // Asking for Money alone must not hide slots in mid-flight: one second later the other three
    // are still shown, and half a second after that they are gone.
    hud().SetHUDCurrency(UIBase::ShowFlag::Money);
    play("wait 1");
    EXPECT_TRUE(shown("Ruby") && shown("PetCoin") && shown("Dia"));
    play("wait 0.5");
    EXPECT_FALSE(shown("Ruby") || shown("PetCoin") || shown("Dia"));
    EXPECT_TRUE(shown("Money"));
}

} // namespace
} // namespace qv
