#pragma once

#include "base/vexnum.h"
#include "engine/assets/sprite.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "game/battle/enemy.h"

namespace qv {

class MonsterSnake;
class SpriteRenderer;
class Text;

// One body segment of the hunt's snake: a target of its own with its share of the snake's health, and a
// label of that health on every few segments.
class MonsterSnakeSegment final : public Component, public EnemyOwner {
public:
    Ref<Enemy> enemy;
    Ref<SpriteRenderer> Skin;
    Ref<Node> Hit;
    FIELDS(enemy, Skin, Hit)

    Ref<Text> HpText;
    MonsterSnake* Owner = nullptr;

    void Spawn(const Vexnum& health, bool showHp);
    void ShowHp(bool show);
    void Hp_Reload();
    void SyncHp(const Node& labels);
    // A decoration that nothing can hit: the tail.
    void MakeDecoration();

private:
    void onDamaged(float) override { Hp_Reload(); }
    void Die_Reload() override;
};

// The hunt's enemy: a head, a chain of segments and a tail on a zig-zag path that sweeps down the arena
// row by row and ends in a drop at the bottom centre. The chain closes every gap; when the last segment
// dies the head and tail are knocked away.
class MonsterSnake final : public Component {
public:
    Ref<Node> Head_trans;
    bool HeadArtFacesLeft = true, RotateArtToDirection = false;
    Prefab Segment_template;
    int SegmentCount = 100;
    float SegmentSpacing = 2.4f, HeadOffset = 1.26f, TailOffset = 1.15f;
    int HpTextInterval = 3;
    float RetreatSpeedMul = 3;
    float HeadKnockOutTime = 0.7f, HeadKnockOutDistance = 14, HeadKnockOutRise = 18, HeadKnockOutSpins = 2,
          HeadKnockOutEndScale = 0.3f;
    float WidthRatio = 1, HalfWidth = 15.5f, RowHeight = 7, StartY = 19.2f, FloorY = -11.095f,
          CenterDropDepth = 2.4f, MoveSpeed = 5;
    Prefab HpText_template;
    FIELDS(Head_trans, HeadArtFacesLeft, RotateArtToDirection, Segment_template, SegmentCount, SegmentSpacing,
           HeadOffset, TailOffset, HpTextInterval, RetreatSpeedMul, HeadKnockOutTime, HeadKnockOutDistance,
           HeadKnockOutRise, HeadKnockOutSpins, HeadKnockOutEndScale, WidthRatio, HalfWidth, RowHeight,
           StartY, FloorY, CenterDropDepth, MoveSpeed, HpText_template)

    Callback OnReachedFloor, OnAllSegmentsDead;
    // Where the health labels live: a screen node over the arena.
    Ref<Node> LabelRoot;

    void Spawn(const Vexnum& totalHealth, int segmentCount, std::optional<Sprite> head = {},
               std::optional<Sprite> body = {}, std::optional<Sprite> tail = {});
    void Despawn();
    void Head_Restore();
    void Clear_Spawned();
    Vexnum Health_TotalNow() const;
    const Vexnum& Health_TotalMax() const { return _totalMax; }
    bool HasTurned() const { return _turned; }
    bool running() const { return _running; }
    float GameOverY() const { return FloorY - CenterDropDepth; }
    void Notify_SegmentDied(MonsterSnakeSegment& segment);
    const std::vector<Ref<MonsterSnakeSegment>>& alive() const { return _alive; }

    // The path, apart from the scene: the start outside the screen, then the corners.
    static std::vector<Vec2> PathPoints(float halfWidth, float rowHeight, float startY, float floorY,
                                        float dropDepth, bool fromRight);
    // The gap a death leaves: how far the front pulls back, and how far the rear must catch up.
    static std::pair<float, float> GapClose(float bodyRef, float spacing);

private:
    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;

    void Build_Path();
    Vec2 pointAt(float d) const;
    Vec2 directionAt(float d) const;
    void ApplyPositions();
    void place(Node& node, float d) const;
    void reshowLabels();
    Tween knockOut(Node& node, Callback done);

    std::optional<Sprite> _bodySprite, _tailSprite;
    Ref<MonsterSnakeSegment> _tail;
    std::vector<Vec2> _pts;
    std::vector<float> _cum;
    float _totalLen = 0;
    std::vector<Ref<MonsterSnakeSegment>> _alive;
    std::vector<Ref<Node>> _spawned;
    float _bodyRef = 0, _lagHead = 0;
    std::vector<float> _lag;
    bool _running = false, _turned = false;
    Vexnum _totalMax;
    Ref<SpriteRenderer> _headSr;
    Vec2 _headBaseScale{1};
    float _headBaseRot = 0;
    Tween _headKnockSeq, _tailKnockSeq;
};

} // namespace qv
