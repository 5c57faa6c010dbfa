/*
 * Checks that a paid order is granted once however the launch ends, and that the store holds on to
 * it until a save contains the grant. Launches are killed in forked children, at a log line or at
 * a numbered disk operation, and later launches carry on from the shared data folder, with small
 * files there carrying numbers between processes. The store keeps its ledger in a subfolder beside
 * the save, so a test can lose either one and keep the other. Further tests cover late orders,
 * restoring, an owed boost and the reported events.
 */
#include "game/rebirth/rebirth_system.h"
#include "support/sent_events.h"
#include "support/shop_test.h"

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace qv {
namespace {

using testing::IsEmpty;

// Product indexes as buy and Purchase take them. The same numbers come back as idx in the reported
// events, such as 7 for RemoveAllAds.
constexpr int GemPile1 = 0, RemoveAllAds = 7, AutoPack = 8, RebirthSingle = 21;

class PurchaseLaunches : public ShopTest {
protected:
    // A launch in a process of its own that buys the product and is killed when the log says `step`.
    void buyAndDieAt(int productIdx, std::string_view step) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // The sink keeps its own copy of the text, so it does not depend on what the caller's
            // string_view points to.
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
        // Left at -1 when the file does not exist, which no real balance equals, so callers can
        // tell that the child did not get as far as the purchase.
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
    // The first launch after the kill has to settle the order by itself. The launch below then
    // shows that one more adds nothing: a second grant would read before + 600.
    runEarlierLaunch([] { ASSERT_THAT(store().unconfirmed(), IsEmpty()); });

    reachLobby();
    player().wait(2);
    EXPECT_EQ(CurrencySystem::Dia(), before + 300);
    EXPECT_EQ(shopData().ProcessedTxnIds.size(), 1u);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledPurchase,
                         testing::Values("[IAP] completing", "[Shop] granted", "[IAP] saved the grant"));

// The single steps on the disk of one purchase, from the tap on Buy on: the child is killed at step `killAt`.
struct DiskSteps {
    // Switched on around buy alone, so the file operations of starting the game are not numbered.
    bool counting = false;
    int steps = 0, saves = 0;
};
// Each forked child counts in its own copy. The parent's stays at zero, so every attempt begins
// from there.
DiskSteps diskSteps;

class KilledOnTheDisk : public PurchaseLaunches {
protected:
    // True when the launch was killed; false when the purchase took fewer steps.
    bool buyAndDieAtStep(int killAt) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const std::string done = dataDir.path() + "/steps-done";
            // Called ahead of each file operation. With killAt at 3, operations 1 and 2 are done
            // and listed in steps-done, while the third is neither carried out nor listed, because
            // the kill comes before the line is written.
            options.device.beforeFileOperation = [killAt, done](std::string_view operation,
                                                                const std::string& name) {
                if (!diskSteps.counting) return;
                // The prefix also takes in Master.dat.tmp, the temporary file of the save.
                if (operation == "write" && name.starts_with("Master.dat")) ++diskSteps.saves;
                if (++diskSteps.steps == killAt) raise(SIGKILL);
                std::ofstream(done, std::ios::app) << operation << ' ' << name << '\n';
            };
            guarded("the killed launch", [&] {
                reachLobby();
                std::ofstream(dataDir.path() + "/gems-before") << CurrencySystem::Dia();
                diskSteps.counting = true;
                buy(GemPile1);
                diskSteps.counting = false;
                // Written when buy has returned, so this file exists only after a launch that
                // outlived its purchase.
                std::ofstream(dataDir.path() + "/steps") << diskSteps.steps << ' ' << diskSteps.saves;
            });
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Surviving is no failure here: it tells the caller that killAt lies beyond the last step
        // of the purchase.
        return WIFSIGNALED(status);
    }

    // What a later launch finds: gems, granted transactions and orders the store still holds.
    std::array<int, 3> nextLaunch() {
        runEarlierLaunch([this] {
            player().wait(2);
            std::ofstream(dataDir.path() + "/found")
                << CurrencySystem::Dia() << ' ' << shopData().ProcessedTxnIds.size() << ' '
                << store().unconfirmed().size();
        });
        // The three -1 stay if the launch left no file, and they match none of the expected
        // results.
        std::array<int, 3> found{-1, -1, -1};
        std::ifstream(dataDir.path() + "/found") >> found[0] >> found[1] >> found[2];
        return found;
    }

    // The store has taken the payment once its ledger holds the order.
    bool paid() const {
        // A listed operation was followed by a later step in a killed launch, so the ledger's move
        // into place had been carried out, not merely begun.
        std::ifstream done(dataDir.path() + "/steps-done");
        for (std::string line; std::getline(done, line);)
            if (line == "move store/ledger.json.tmp") return true;
        return false;
    }

    // Every attempt must start like a new install. steps-done is opened for appending, so lines
    // left from an earlier attempt would make paid() answer for the wrong launch.
    void emptyTheFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
            std::filesystem::remove_all(entry.path());
    }
};

TEST_F(KilledOnTheDisk, AtAnyStepThePurchaseIsGrantedExactlyOnceAndWritesTheSaveOnce) {
    int killAt = 1;
    // The loop kills at step 1, 2, 3 and so on until a launch survives. If a purchase took 12
    // steps, twelve launches would die and killAt would end at 13, which is why steps is compared
    // with killAt - 1.
    for (; buyAndDieAtStep(killAt); ++killAt) {
        SCOPED_TRACE(killAt);
        const int before = gemsBefore();
        ASSERT_GE(before, 0);
        // Before the payment the player gets nothing and nothing is owed. After it, the next
        // launch must find 300 more gems, one recorded transaction and no open order.
        const std::array expected = paid() ? std::array{before + 300, 1, 0} : std::array{before, 0, 0};
        ASSERT_EQ(nextLaunch(), expected);
        emptyTheFolder();
    }
    int steps = 0, saves = 0;
    std::ifstream(dataDir.path() + "/steps") >> steps >> saves;
    EXPECT_EQ(steps, killAt - 1);
    EXPECT_GT(steps, 8) << "the ledger's writes and the save's are all among the steps";
    EXPECT_EQ(saves, 1);
    // The folder of the surviving launch was not emptied, so this also shows that a completed
    // purchase is not granted again.
    EXPECT_EQ(nextLaunch(), (std::array{gemsBefore() + 300, 1, 0}));
}

class SaveBlocked : public PurchaseLaunches, public testing::WithParamInterface<bool> {
protected:
    // A folder where the save's temporary file goes: every write of the save fails.
    void block() const { std::filesystem::create_directories(dataDir.path() + "/Master.dat.tmp/in-the-way"); }
    // The folder inside makes the blocker non-empty, which a plain remove would refuse. When
    // nothing is there, remove_all does nothing, so calling this twice does no harm.
    void unblock() const { std::filesystem::remove_all(dataDir.path() + "/Master.dat.tmp"); }
};

// The grant stays in the running game, and the store keeps the order until a save holds it: the next save
// that works, or else the next launch, which is sold it again.
TEST_P(SaveBlocked, APurchaseIsConfirmedOnlyOnceASaveHoldsItAndGrantedOnce) {
    const bool laterSaveWorks = GetParam();
    runEarlierLaunch([&] {
        std::ofstream(dataDir.path() + "/gems-before") << CurrencySystem::Dia();
        // A good save without the purchase has to exist before the block. It is what the next
        // launch loads if no later save works.
        ASSERT_TRUE(Gamemanager::SaveGameNow());
        block();
        buy(GemPile1);
        EXPECT_EQ(succeeded, 1);
        EXPECT_EQ(CurrencySystem::Dia(), gemsBefore() + 300);
        EXPECT_EQ(store().unconfirmed().size(), 1u);
        // Time enough for the game to try a save by itself, as the same wait after unblock shows
        // when the order is confirmed.
        player().wait(11);
        // The store drops its connection and, back, delivers the order again.
        store().nextOrder(OrderFault::Disconnect);
        // This order of another product meets the disconnect. The balance must stay at 300 above
        // the start, so neither the broken order nor the redelivered one adds gems.
        ShopSystem::Purchase(GemPile1 + 1, InAppPurchaseLocation::Shop);
        player().wait(3);
        EXPECT_EQ(store().unconfirmed().size(), 1u) << "confirmed before any save held it";
        EXPECT_EQ(CurrencySystem::Dia(), gemsBefore() + 300);
        // Leaves the launch with the block in place, so the order is still open and the next
        // launch has to grant and confirm it.
        if (!laterSaveWorks) return;
        unblock();
        player().wait(11);
        EXPECT_THAT(store().unconfirmed(), IsEmpty());
    });
    unblock();
    reachLobby();
    player().wait(2);
    EXPECT_EQ(CurrencySystem::Dia(), gemsBefore() + 300);
    EXPECT_EQ(shopData().ProcessedTxnIds.size(), 1u);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(LaterSaveWorks, SaveBlocked, testing::Bool());

TEST_F(PurchaseLaunches, AnOrderThatArrivesAfterTheSaveHasLoadedIsGrantedToo) {
    buyAndDieAt(GemPile1, "[IAP] completing");
    const int before = gemsBefore();
    // The lobby is reached while the store is still connecting, so the balance is unchanged at
    // first. The wait of 6 seconds takes play past the delay of 5.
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
    // With the fetch at launch failing, the ad removal is not yet back here, which shows that the
    // tap on Restore below is what returns it.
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
    // The save still lists the first transaction as granted, while the store begins an empty
    // ledger. If the store gave out the same id again, the game would take the new order for a
    // repeat and pay nothing.
    std::filesystem::remove(dataDir.path() + "/store/ledger.json");
    options.now = options.now.addSeconds(3600);
    reachLobby();
    const int gems = CurrencySystem::Dia();
    buy(GemPile1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300) << "the new order's id was taken for one already granted";
    // The id kept from the first purchase and the new one; a reused id would leave the size at 1.
    EXPECT_EQ(shopData().ProcessedTxnIds.size(), 2u);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

TEST_F(PurchaseLaunches, RestoreWithNothingOwnedForGoodSaysSoAndOnlyALostStoreFails) {
    // A gem pile is used up when granted, so the ledger holds an order but nothing that can be
    // restored.
    runEarlierLaunch([this] { buy(GemPile1); });
    reachLobby();
    play("tap Settings \n wait 1 \n tap Restore \n wait 1");
    player().expect("There was nothing to restore.");
    play("expect-no could not be restored");

    // Gives the first message time to go before the second attempt. The store is then made to
    // fail, which must read differently from having nothing to restore.
    play("wait 3");
    faults().next("store.fetch", Fault::Fail);
    play("tap Restore \n wait 1");
    player().expect("Your purchases could not be restored.");
}

TEST_F(PurchaseLaunches, ABoughtRebirthBoostIsOwedUntilARebirthSpendsIt) {
    runEarlierLaunch([this] {
        ASSERT_TRUE(shop().ApplyPurchase("quarvell_rebirth_single"));
        // Killed with the rebirth's animation under way.
        Gamemanager::SaveGameNow();
    });
    reachLobby();
    RebirthSystem& rebirth = GameRoot::Instance().rebirthSystem();
    // The debt is stored as UpgradeRebirthIapOwed and turned into the running flag at launch.
    // Rebirth has to clear both: a stored flag left behind would give the boost again at the next
    // launch.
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
        // Purchase is called directly so that the place can be the popup; answerSheet then
        // completes the payment.
        ShopSystem::Purchase(RemoveAllAds, InAppPurchaseLocation::Popup);
        answerSheet();
        const std::string purchase = lastSent("purchase", "analytics");
        // The text is matched up to the start of the transaction id, since the rest belongs to the
        // single order.
        EXPECT_NE(purchase.find("currency=USD value=9.99 transaction_id=local-"), std::string::npos)
            << purchase;
        EXPECT_NE(lastSent("af_purchase").find("place=popup idx=7"), std::string::npos)
            << lastSent("af_purchase");
        EXPECT_NE(lastSent("m_purchase_inapp").find("idx=7 place=popup"), std::string::npos);
    });
    buyAndDieAt(GemPile1, "[IAP] completing");
    reachLobby();
    player().wait(1);
    // This order was paid for in the killed launch and reaches the game again from the store, so
    // its place is store rather than the screen where it was bought.
    EXPECT_NE(lastSent("m_purchase_inapp").find("idx=0 place=store"), std::string::npos)
        << lastSent("m_purchase_inapp");
}

} // namespace
} // namespace qv
