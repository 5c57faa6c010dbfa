#include "game/rebirth/rebirth_system.h"
#include "support/sent_events.h"
#include "support/shop_test.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace qv {
namespace {

using testing::IsEmpty;

constexpr int GemPile1 = 0, RemoveAllAds = 7, AutoPack = 8, RebirthSingle = 21;

class PurchaseLaunches : public ShopTest {
protected:
    // A launch in a process of its own that buys the product and is killed when the log says `step`.
    void buyAndDieAt(int productIdx, std::string_view step) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const std::string line(step);
            setLogSink([line](LogLevel, std::string_view message) {
                if (message.find(line) != std::string_view::npos) raise(SIGKILL);
            });
            guarded("the killed launch", [&] {
                reachLobby();
                std::ofstream(dataDir.path() + "/gems-before") << CurrencySystem::Dia();
                buy(productIdx);
            });
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the launch was not killed at '" << step << "'";
    }

    int gemsBefore() const {
        int gems = -1;
        std::ifstream(dataDir.path() + "/gems-before") >> gems;
        return gems;
    }

    // Leaves the store's ledger, and nothing of the game.
    void loseTheSave() const {
        for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
            if (entry.path().filename() != "store") std::filesystem::remove_all(entry.path());
    }
};

class KilledPurchase : public PurchaseLaunches, public testing::WithParamInterface<const char*> {};

TEST_P(KilledPurchase, IsGrantedExactlyOnceOverTheLaunchesThatFollow) {
    buyAndDieAt(GemPile1, GetParam());
    const int before = gemsBefore();
    ASSERT_GE(before, 0);
    runEarlierLaunch([] { ASSERT_THAT(store().unconfirmed(), IsEmpty()); });

    reachLobby();
    player().wait(2);
    EXPECT_EQ(CurrencySystem::Dia(), before + 300);
    EXPECT_EQ(shopData().ProcessedTxnIds.size(), 1u);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledPurchase,
                         testing::Values("[IAP] completing", "[Shop] granted", "[IAP] saved the grant"));

TEST_F(PurchaseLaunches, AnOrderThatArrivesAfterTheSaveHasLoadedIsGrantedToo) {
    buyAndDieAt(GemPile1, "[IAP] completing");
    const int before = gemsBefore();
    faults().delay("store.connect", 5);
    reachLobby();
    EXPECT_EQ(CurrencySystem::Dia(), before);
    player().wait(6);
    EXPECT_EQ(CurrencySystem::Dia(), before + 300);
}

TEST_F(PurchaseLaunches, RestoreBringsBackWhatTheLedgerOwnsIntoANewSave) {
    runEarlierLaunch([this] {
        buy(RemoveAllAds);
        buy(AutoPack);
        buy(GemPile1);
        ASSERT_TRUE(ShopSystem::Is_AutoUpgrade_Pack());
    });
    loseTheSave();
    // The owned purchases that the store lists at launch go missing, so only the button brings them back.
    faults().next("store.fetch", Fault::Fail);
    reachLobby();
    EXPECT_FALSE(ShopSystem::Is_Remove_AD_All());
    const int gems = CurrencySystem::Dia();

    play("tap Settings \n wait 1 \n tap Restore \n wait 1");
    player().expect("Your purchases are restored.");
    EXPECT_TRUE(ShopSystem::Is_Remove_AD_All());
    EXPECT_TRUE(ShopSystem::Is_AutoUpgrade_Pack());
    EXPECT_EQ(CurrencySystem::Dia(), gems) << "consumables are not restored";
    EXPECT_THAT(shopData().BuyInAppIds,
                testing::UnorderedElementsAre("quarvell_remove_all_ads", "quarvell_autoupgrade_pack_2"));
}

TEST_F(PurchaseLaunches, ANewLedgerBesideAKeptSaveSellsUnderIdsNeverGranted) {
    runEarlierLaunch([this] { buy(GemPile1); });
    std::filesystem::remove(dataDir.path() + "/store/ledger.json");
    options.now = options.now.addSeconds(3600);
    reachLobby();
    const int gems = CurrencySystem::Dia();
    buy(GemPile1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300) << "the new order's id was taken for one already granted";
    EXPECT_EQ(shopData().ProcessedTxnIds.size(), 2u);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

TEST_F(PurchaseLaunches, RestoreWithNothingOwnedForGoodFails) {
    runEarlierLaunch([this] { buy(GemPile1); });
    reachLobby();
    play("tap Settings \n wait 1 \n tap Restore \n wait 1");
    player().expect("Your purchases could not be restored.");
}

TEST_F(PurchaseLaunches, ABoughtRebirthBoostIsOwedUntilARebirthSpendsIt) {
    runEarlierLaunch([this] {
        ASSERT_TRUE(shop().ApplyPurchase("quarvell_rebirth_single"));
        // Killed with the rebirth's animation under way.
        Gamemanager::SaveGame();
    });
    reachLobby();
    RebirthSystem& rebirth = GameRoot::Instance().rebirthSystem();
    EXPECT_TRUE(rebirth.is_UpgradeRebirth);
    EXPECT_TRUE(UserDataSystem::Get<ProgressionDataModel>().UpgradeRebirthIapOwed);
    rebirth.Rebirth();
    EXPECT_FALSE(rebirth.is_UpgradeRebirth);
    EXPECT_FALSE(UserDataSystem::Get<ProgressionDataModel>().UpgradeRebirthIapOwed);
    static_cast<void>(RebirthSingle);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST_F(PurchaseLaunches, APurchaseIsReportedWhereItWasMadeAndARedeliveryAsTheStore) {
    runEarlierLaunch([this] {
        ShopSystem::Purchase(RemoveAllAds, InAppPurchaseLocation::Popup);
        answerSheet();
        const std::string purchase = lastSent("purchase", "analytics");
        EXPECT_NE(purchase.find("currency=USD value=9.99 transaction_id=local-"), std::string::npos)
            << purchase;
        EXPECT_NE(lastSent("af_purchase").find("place=popup idx=7"), std::string::npos)
            << lastSent("af_purchase");
        EXPECT_NE(lastSent("m_purchase_inapp").find("idx=7 place=popup"), std::string::npos);
    });
    buyAndDieAt(GemPile1, "[IAP] completing");
    reachLobby();
    player().wait(1);
    EXPECT_NE(lastSent("m_purchase_inapp").find("idx=0 place=store"), std::string::npos)
        << lastSent("m_purchase_inapp");
}

} // namespace
} // namespace qv
