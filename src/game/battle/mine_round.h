#pragma once

#include "engine/assets/sprite.h"
#include "engine/motion/step.h"
#include "game/battle/side_round.h"

#include <string>
#include <vector>

namespace qv {

class Boulder;
class Boulder_manager;

// One stage of a mine run: how many rocks and ores come, how fast, how hard they are and what they pay.
struct MineStageSettings {
    int RockCount = 20, OreCount = 5;
    // Rocks and ores fed a second.
    float Rate = 5;
    // Rounded half to even to whole hits, at least 1.
    float RockHp = 7, OreHp = 7;
    float RockGem = 1, SpeedMult = 1, OreGem = 6;
};

// A mine run's round: its stages, their pauses and the look of its rocks on the road.
struct MineRoundSettings {
    // Seconds; 0.01 or less is untimed.
    float Duration = 0;
    std::vector<MineStageSettings> Stages = DefaultStages();
    float StageBreakMax = 3.5f;
    int StageBreakDrainTo = 10;
    float StageBreakHold = 1.5f, StageBreakMin = 5;
    float RollSpeed = 7, RockScale = 0.8f, OreScale = 0.7f, DepthSpread = 6, SpawnJitter = 12;
    int FX_RubbleCount = 3;
    bool GemTextOreOnly = true;
    int AdBonusFloor = 0;
    float CatchupThreshold = 0, CatchupMaxMult = 0;

    // Four stages that can each yield 50 gems.
    static std::vector<MineStageSettings> DefaultStages();
};

// The road's side of a mine run: a steady stream of small rocks and glowing ores, fed at the stage's rate
// with the ores spread evenly among the rocks. They take whole hits, pay gems instead of money and never
// split; one that reaches the house is a miss.
class MineRound final : public SideRound {
public:
    static constexpr std::string_view MineOreSkinName = "Ingame_Boulder_11";
    static constexpr bool Mine_Split = false;

    // The mine mode's settings and running stage, or built-in ones without the mode.
    static const MineRoundSettings& MineSet();
    static const MineStageSettings& MineStage();

    static int Mine_RockHp();
    static int Mine_OreHp();
    static float Mine_RockGem();
    static float Mine_OreGem();
    static float Mine_Rate() { return MineStage().Rate; }
    static float Mine_RollSpeed();
    static float Mine_RateMax();
    // "+6" for a whole number, "+1.5" otherwise.
    static std::string GemText(float gemValue);

    void Batch();
    void Stage_Begin();
    void StopFeed();
    void Freeze();
    void Exit();
    int FeedRemaining() const { return std::max(0, rockLeft_) + std::max(0, oreLeft_); }
    bool Feeding() const { return feed_.running(); }
    void SpawnOne();
    // Takes the next kind from what is left of the stage: true for an ore.
    static bool PickOre(int& rocksLeft, int& oresLeft, float& oreAcc);
    void GemDrop(Boulder& boulder);
    void Base_LookShown(bool show);

    float rollSpeed() const override { return Mine_RollSpeed(); }
    int artStage() const override;
    void boulderDestroyed(Boulder& boulder) override { GemDrop(boulder); }
    void houseReached() override;
    float depthSpread() const override { return MineSet().DepthSpread; }
    int rubbleCount() const override { return MineSet().FX_RubbleCount; }
    int poolNeed() const override;

private:
    Step feedStep();
    Sprite oreSkin();
    void logStages() const;
    Boulder_manager& round() const;

    int rockLeft_ = 0, oreLeft_ = 0;
    float oreAcc_ = 0;
    Sprite oreSkin_;
    bool oreSkinSearched_ = false;
    Ref<Node> baseLook_;
    bool baseLookSearched_ = false;
    StepHandle feed_;
};

} // namespace qv
