#include "game/battle/battle_test.h"
#include "game/battle/side_round.h"

namespace qv {
namespace {

struct CountingRound : SideRound {
    float rollSpeed() const override { return 6; }
    int artStage() const override { return 1; }
    void boulderDamaged(Boulder&, float) override { ++hits; }
    void boulderDestroyed(Boulder&) override { ++deaths; }
    void houseReached() override { ++arrivals; }

    int hits = 0, deaths = 0, arrivals = 0;
};

class SideRoundTest : public BattleTest {
protected:
    static CountingRound& begin(RoundMode mode) {
        battle().Game_Exit();
        auto& side = Scene::root().addChild("Side").add<CountingRound>();
        battle().Mode = mode;
        battle().sideRound = &side;
        return side;
    }
};

TEST_F(SideRoundTest, InTheMineNothingSplitsAndTheHouseOnlyCountsAMiss) {
    const CountingRound& mine = begin(RoundMode::Mine);
    const int killsLeft = battle().kills().StageCount_Now;
    hit(place(10, 1, 40), 10);
    // This boulder is left to roll into the house, while the one before it dies to the hit: one
    // arrival and one death. An empty road afterwards shows that no pieces were left behind.
    place(10, 1, 8);
    ASSERT_TRUE(player().waitUntil([&] { return mine.arrivals == 1; }));
    EXPECT_EQ(mine.deaths, 1);
    EXPECT_EQ(battle().AliveCount(), 0);
    EXPECT_EQ(battle().kills().StageCount_Now, killsLeft);
    EXPECT_TRUE(Scene::root().find("House/Intact")->activeSelf());

    // Starting the normal game has to clear both the mode and the side round.
    battle().Game_Start();
    EXPECT_FALSE(battle().MineMode() || battle().sideRound);
}

TEST_F(SideRoundTest, AChallengeIsLostOnceTheHouseHasFallenWhateverDiesMeanwhile) {
    const CountingRound& challenge = begin(RoundMode::Challenge);
    Boulder& boulder = place(10, 1, 40);
    battle().Base_Hit(nullptr);
    // The hit lands after the house was struck but before the loss is reported, so it counts as a
    // hit and not as a death.
    hit(boulder, 10);
    EXPECT_EQ(challenge.hits, 1);
    EXPECT_EQ(challenge.arrivals, 0);
    player().wait(1.5);
    EXPECT_EQ(challenge.arrivals, 1);
    EXPECT_EQ(challenge.deaths, 0);
}

} // namespace
} // namespace qv
