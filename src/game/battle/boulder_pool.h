#pragma once

#include "engine/scene/scene.h"
#include "game/battle/round_part.h"

namespace qv {

class Enemy;

// Owns the boulders, puts them on the road and knows which are there.
class BoulderPool : public RoundPart {
public:
    Prefab boulderPrefab;
    // The least that the pool may grow to.
    int PoolSize = 24;
    // Each is plus or minus this share.
    float SizeJitter = 0.15f, RollSpeedVariance = 0.2f;
    // The random offset across the road, and the width that there is for it.
    float DepthSpread = 2, RoadDepth = 8;
    bool PhysicsCollision = true;

    // In an avalanche: how far up the road a boulder may start, and be moved to get out of an overlap.
    float WaveSpawnJitter = 6, SpawnOverlapPush = 12;
    float BodyRadiusVisualRatio = 1;
    // The share of its radius that must be free for it.
    float SpawnPackRatio = 0.3f;
    // Boulders of this round that found no free place.
    int spawnSaturated = 0;

    void SpawnWaveBoulder(int tier);
    // Null when the pool is exhausted.
    Boulder* SpawnBoulder(const Vexnum& health, const Vexnum& money, Vec2 pos, int tier, float scale,
                          float speedMult, const Boulder* splitParent);
    void forget(const Boulder& boulder);
    void DespawnAll();
    void FreezeAll();

    int RequiredPoolSize() const;
    Boulder* GetFromPool();
    float BoulderBodyRadius() const;
    // The cruise speed of the prefab's boulder, 0 without one.
    float TemplateRollSpeed() const { return templateRollSpeed_; }
    float SpeedMultFor(int tier) const;
    float rollSpeedSpread() const;
    float DepthFor(float scale) const;
    // The bodies of the boulders alive now, for the many places that a spawn tries in one go.
    class Crowd {
    public:
        explicit Crowd(const BoulderPool& pool);
        bool overlaps(Vec2 center, float radius) const;

    private:
        struct Disc {
            Vec2 center;
            float radius;
        };
        // In order along x.
        std::vector<Disc> discs_;
        float widest_ = 0;
    };

    bool Overlaps_AnyBoulder(Vec2 center, float radius) const {
        return Crowd(*this).overlaps(center, radius);
    }
    // The first free place up the road from `pos`, or `pos` when there is none.
    Vec2 Resolve_SpawnOverlap(Vec2 pos, float scale, float depth, float maxPush, const Crowd& crowd) const;
    bool isFree(Vec2 pos, float scale, float depth, const Crowd& crowd) const;
    bool isFree(Vec2 pos, float scale, float depth) const { return isFree(pos, scale, depth, Crowd(*this)); }

    int AliveCount() const { return static_cast<int>(alive_.size()); }
    Boulder* AliveAt(int index) const;
    Boulder* NearestAliveBoulder(Vec2 from) const;
    bool AnyAliveBoulderWithin(Vec2 origin, float range) const;
    Boulder* MostAdvancedPassedBoulder(Vec2 unitPos) const;

private:
    void onCreate() override;
    Boulder& grow();
    Vec2 placeInPack(Boulder& boulder, Vec2 pos, float scale);

    // How far down the road the farthest of the boulders stands, taken once a frame for every cat that asks
    // whether one has passed it: boulders move in the physics' steps, before the updates that ask, and a
    // spawn or a death within the frame has it taken again.
    struct Farthest {
        std::int64_t frame = -1;
        std::uint64_t changes = 0;
        Vec2 rollDir{0};
        // And the largest of their coordinates, for the rounding of a dot product.
        float along = 0, largest = 0;
        bool finite = false;
    };
    const Farthest& farthestAlong(Vec2 rollDir) const;

    // One on the road, with what the scans read of it. A boulder lives as long as the pool, its node and
    // the enemy on its node as long as it.
    struct Living {
        Boulder* boulder;
        const Node* node;
        // Null when the boulder's enemy is elsewhere: the boulder is asked then.
        const Enemy* enemy;

        explicit Living(Boulder& boulder);
        bool alive() const;
        Vec2 position() const { return node->worldPosition(); }
    };

    std::vector<Ref<Boulder>> pool_;
    std::vector<Living> alive_;
    // Counts the changes to who is alive, and where a boulder was put.
    std::uint64_t changes_ = 0;
    mutable Farthest farthest_;
    float templateRadius_ = 1.8f, templateRollSpeed_ = 0;

    FIELDS(boulderPrefab, PoolSize, SizeJitter, RollSpeedVariance, DepthSpread, RoadDepth, PhysicsCollision,
           WaveSpawnJitter, SpawnOverlapPush, BodyRadiusVisualRatio, SpawnPackRatio)
};

} // namespace qv
