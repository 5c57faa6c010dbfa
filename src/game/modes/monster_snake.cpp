/*
 * Moves a snake of separate enemies along a winding path towards the floor. One distance,
 * _bodyRef, drives the whole chain: the head and each segment sit at a fixed offset behind it plus
 * a lag of their own, and pointAt turns that distance into a position. When a segment dies, the
 * offsets close up at once and the lags take the opposite change, so nothing jumps; onUpdate then
 * wears the lags down to zero. _alive and _lag run in parallel and must be changed together. Spawn
 * has to come before any movement, and the owner hears of the end through the two callbacks.
 */
#include "game/modes/monster_snake.h"

#include "base/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/battle/particle_polling.h"
#include "game/boot/gamemanager.h"
#include "game/boot/utility/ks_utility.h"

#include <cmath>

namespace qv {

REGISTER_COMPONENT(MonsterSnakeSegment)
REGISTER_COMPONENT(MonsterSnake)

namespace {

// From its pivot to its farthest edge.
float reachOf(const SpriteRenderer* renderer, float scale) {
    // A local rect from (-1, -2) to (3, 1) reaches 3, which a scale of 2 makes 6.
    if (!renderer) return 0;
    const Rect rect = renderer->localRect();
    const float reach =
        std::max({std::abs(rect.min.x), std::abs(rect.max.x), std::abs(rect.min.y), std::abs(rect.max.y)});
    return reach * std::abs(scale);
}

float worldScaleX(const Node& node) {
    return length(node.worldTransform().xAxis);
}

float worldScaleY(const Node& node) {
    return length(node.worldTransform().yAxis);
}

// Moves the value towards zero from either side and stops there, so a long frame cannot carry it
// past.
float approach(float value, float step) {
    return value > 0 ? std::max(0.f, value - step) : std::min(0.f, value + step);
}

} // namespace

void MonsterSnakeSegment::Spawn(const Vexnum& health, bool showHp) {
    if (!enemy) return;
    enemy->is_MoneyDontDrop = true;
    enemy->Spawn(health, Vexnum(0));
    node().setActive(true);
    // Comes after the enemy's own Spawn because the label prints Health_Now.
    ShowHp(showHp);
}

void MonsterSnakeSegment::ShowHp(bool show) {
    if (Text* label = HpText) {
        label->node().setActive(show);
        if (show && enemy) label->setText(enemy->Health_Now.Vexnum_change());
    }
}

void MonsterSnakeSegment::Hp_Reload() {
    // Hidden labels are skipped; ShowHp writes the current health when it reveals one.
    if (Text* label = HpText; label && label->node().activeSelf() && enemy)
        label->setText(enemy->Health_Now.Vexnum_change());
}

// The label lives under another node, so it has to be moved after the segment by converting its
// position, raised by 2.2 units.
void MonsterSnakeSegment::SyncHp(const Node& labels) {
    Text* label = HpText;
    if (!label || !label->node().activeSelf() || !Camera::main()) return;
    label->node().setPosition(KsUtility::worldToLocalUISpace(labels, node().worldPosition() + Vec2(0, 2.2f)));
}

// Turns a segment into the tail's art: its enemy is marked dead and disabled, so it takes no part
// in the fight.
void MonsterSnakeSegment::MakeDecoration() {
    setActive(Hit.get(), false);
    if (enemy) {
        enemy->is_Die = true;
        enemy->setEnabled(false);
    }
    ShowHp(false);
}

void MonsterSnakeSegment::Die_Reload() {
    ShowHp(false);
    if (Particle_Polling* puffs = Particle_Polling::instance_cloud) puffs->Spawn(node().worldPosition(), 5);
    if (Particle_Polling* bits = Particle_Polling::instance_stone) bits->Spawn(node().worldPosition(), 6);
    // The owner drops the segment from its list before refreshing the labels, so the one hidden
    // above is not shown again.
    if (Owner) Owner->Notify_SegmentDied(*this);
    node().setActive(false);
}

// The knock-out shrinks and turns the head, so its resting pose is kept for Head_Restore.
void MonsterSnake::onCreate() {
    if (!Head_trans) return;
    _headSr = Head_trans->findInChildren<SpriteRenderer>();
    _headBaseScale = Head_trans->scale();
    _headBaseRot = Head_trans->rotation();
}

// Builds the corners of the path: in from 12 beyond one edge, back and forth down the rows, then
// along the floor to the middle and straight down. With a half width of 5, rows of 2, a start at
// 10 and the floor at 6, entering from the left: (-17, 10), (5, 10), (5, 8), (-5, 8), (-5, 6), (0,
// 6), then the drop. The row height must be positive, since it is what brings the loop to its end.
std::vector<Vec2> MonsterSnake::PathPoints(float halfWidth, float rowHeight, float startY, float floorY,
                                           float dropDepth, bool fromRight) {
    float side = fromRight ? -1.f : 1.f;
    std::vector<Vec2> points{{(halfWidth + 12) * -side, startY}, {halfWidth * side, startY}};
    for (float y = startY - rowHeight; floorY < y; y -= rowHeight) {
        points.emplace_back(halfWidth * side, y);
        side = -side;
        points.emplace_back(halfWidth * side, y);
    }
    points.emplace_back(halfWidth * side, floorY);
    points.emplace_back(0, floorY);
    points.emplace_back(0, floorY - dropDepth - 2);
    return points;
}

std::pair<float, float> MonsterSnake::GapClose(float bodyRef, float spacing) {
    const float back = spacing * std::clamp(spacing > 0 ? bodyRef / spacing : 0.f, 0.f, 1.f);
    return {back, spacing - back};
}

void MonsterSnake::Build_Path() {
    const float scaleX = worldScaleX(node());
    if (const Camera* camera = Camera::main(); WidthRatio > 0 && camera && scaleX >= 0.0001f) {
        const float headReach = Head_trans ? reachOf(_headSr.get(), worldScaleX(*Head_trans)) : 0;
        const MonsterSnakeSegment* first = _alive.empty() ? nullptr : _alive.front().get();
        const float bodyReach =
            first && first->Skin ? reachOf(first->Skin.get(), worldScaleY(first->Skin->node())) : 0;
        const float halfView = camera->worldRect().size().x * 0.5f;
        // The reach is in world units and the path in local ones, hence the division. A half view
        // of 10 at a ratio of 0.9, less a reach of 1, at a scale of 0.5 gives 16. Without a camera
        // the previous width stays.
        HalfWidth = std::max(1.f, (halfView * WidthRatio - std::max(headReach, bodyReach)) / scaleX);
    }
    _pts = PathPoints(HalfWidth, RowHeight, StartY, FloorY, CenterDropDepth, Random::value() < 0.5f);
    // _cum[i] is the path length up to corner i, so it rises from 0 and has as many entries as
    // _pts.
    _cum.assign(1, 0);
    for (size_t i = 1; i < _pts.size(); ++i) _cum.push_back(_cum.back() + distance(_pts[i - 1], _pts[i]));
    _totalLen = _cum.back();
}

Vec2 MonsterSnake::pointAt(float d) const {
    if (_pts.size() < 2) return _pts.empty() ? Vec2(0) : _pts[0];
    // Distances below zero continue the first piece backwards, so segments that have not entered
    // yet queue in a straight line outside.
    if (d <= 0) return _pts[0] - normalized(_pts[1] - _pts[0]) * -d;
    if (d >= _totalLen) return _pts.back();
    // The first corner beyond d ends the piece that holds it. With lengths {0, 22, 24} and d = 23
    // that is corner 2, halfway along a piece of 2. The checks above keep the index within the
    // list.
    const size_t piece = std::upper_bound(_cum.begin(), _cum.end(), d) - _cum.begin();
    const float from = _cum[piece - 1], span = _cum[piece] - from;
    return span > 0 ? _pts[piece - 1] + (_pts[piece] - _pts[piece - 1]) * ((d - from) / span) : _pts[piece];
}

Vec2 MonsterSnake::directionAt(float d) const {
    if (_pts.size() < 2) return Vec2(0);
    // The path ends with the drop, so past its end the heading stays straight down.
    if (d >= _totalLen) return {0, -1};
    size_t piece =
        d <= 0 ? 1 : static_cast<size_t>(std::upper_bound(_cum.begin(), _cum.end(), d) - _cum.begin());
    const Vec2 way = _pts[piece] - _pts[piece - 1];
    return length(way) > 0 ? normalized(way) : Vec2(0);
}

void MonsterSnake::Spawn(const Vexnum& totalHealth, int segmentCount, std::optional<Sprite> head,
                         std::optional<Sprite> body, std::optional<Sprite> tail) {
    SegmentCount = std::max(1, segmentCount);
    _bodySprite = body;
    _tailSprite = tail;
    if (head && _headSr) _headSr->sprite = *head;
    // The head is not part of the spawned chain, so a knock-out from the last snake must be undone
    // by hand before the old chain is cleared.
    Head_Restore();
    Clear_Spawned();

    _totalMax = totalHealth.ToPrecision(Enemy::HealthPrecision);
    const Vexnum share = totalHealth / Vexnum(SegmentCount);
    const int interval = std::max(1, HpTextInterval);
    for (int i = 0; i < SegmentCount; ++i) {
        auto& segment = instantiate<MonsterSnakeSegment>(Segment_template.address, node());
        _spawned.emplace_back(&segment.node());
        segment.Owner = this;
        if (LabelRoot && HpText_template)
            segment.HpText = &instantiate<Text>(HpText_template.address, *LabelRoot);
        if (segment.Skin) {
            // The order falls along the body: with 40 segments it runs from 46 behind the head
            // down to 7, which leaves 6 for the tail.
            segment.Skin->order = SegmentCount + 6 - i;
            if (_bodySprite) segment.Skin->sprite = *_bodySprite;
        }
        // Health is shared out equally, and with an interval of 5 the segments 0, 5 and 10 carry a
        // label.
        segment.Spawn(share, i % interval == 0);
        _alive.emplace_back(&segment);
        _lag.push_back(0);
    }
    auto& end = instantiate<MonsterSnakeSegment>(Segment_template.address, node());
    end.node().setName("Tail");
    _spawned.emplace_back(&end.node());
    end.MakeDecoration();
    if (end.Skin) {
        end.Skin->order = 6;
        if (_tailSprite) end.Skin->sprite = *_tailSprite;
    }
    // The tail is in _spawned, so it gets cleaned up, but not in _alive, so it adds no health and
    // does not delay the end.
    _tail = &end;

    // With the new chain in place, so that the body's reach is measured on its own art.
    Build_Path();
    // The head starts at the first point of the path and the body at negative distances behind it.
    _bodyRef = _lagHead = 0;
    _turned = false;
    ApplyPositions();
    _running = true;
}

void MonsterSnake::Despawn() {
    _running = false;
    Head_Restore();
    Clear_Spawned();
}

void MonsterSnake::Head_Restore() {
    _headKnockSeq.kill();
    if (!Head_trans) return;
    Head_trans->setScale(_headBaseScale);
    Head_trans->setRotation(_headBaseRot);
    Head_trans->setActive(true);
}

void MonsterSnake::Clear_Spawned() {
    _running = false;
    // The tween moves a node that is about to be destroyed, so it is stopped first. Labels are
    // destroyed one by one because they hang under LabelRoot and not under their segment.
    _tailKnockSeq.kill();
    for (const Ref<Node>& spawned : _spawned) {
        if (!spawned) continue;
        if (auto* segment = spawned->get<MonsterSnakeSegment>(); segment && segment->HpText)
            segment->HpText->node().destroy();
        spawned->destroy();
    }
    _spawned.clear();
    _alive.clear();
    _lag.clear();
    _tail = nullptr;
}

Vexnum MonsterSnake::Health_TotalNow() const {
    Vexnum total;
    // Dead segments have already left the list, so the sum falls to zero with the last one.
    for (const Ref<MonsterSnakeSegment>& segment : _alive)
        if (segment && segment->enemy) total += segment->enemy->Health_Now;
    return total;
}

void MonsterSnake::place(Node& target, float d) const {
    target.setPosition(pointAt(d));
    if (!RotateArtToDirection) return;
    const Vec2 way = directionAt(d);
    if (length(way) > 0) target.setRotation(angleOf(way) + 90);
}

void MonsterSnake::ApplyPositions() {
    if (Head_trans) {
        const float d = _bodyRef + _lagHead;
        // Set when the head first reaches the end of the opening row; it stays set if the head is
        // pushed back, until the next Spawn.
        if (_cum.size() > 1 && d >= _cum[1]) _turned = true;
        Head_trans->setPosition(pointAt(d));
        const Vec2 way = directionAt(d);
        if (RotateArtToDirection) {
            if (length(way) > 0) Head_trans->setRotation(angleOf(way) + 90);
        } else if (std::abs(way.x) > 0.01f) {
            // Flips the art to face its way. Taking the absolute value first keeps repeated calls
            // from flipping it back, and on vertical pieces the last facing stays.
            const bool same = HeadArtFacesLeft == (way.x < 0);
            Vec2 scale = Head_trans->scale();
            scale.x = same ? std::abs(scale.x) : -std::abs(scale.x);
            Head_trans->setScale(scale);
        }
    }
    for (size_t i = 0; i < _alive.size(); ++i)
        if (MonsterSnakeSegment* segment = _alive[i])
            place(segment->node(),
                  _bodyRef - (HeadOffset + SegmentSpacing * static_cast<float>(i)) + _lag[i]);
    if (_tail && !_alive.empty()) {
        const size_t last = _alive.size() - 1;
        place(_tail->node(),
              _bodyRef - (TailOffset + HeadOffset + SegmentSpacing * static_cast<float>(last)) + _lag[last]);
    }
}

void MonsterSnake::onUpdate() {
    if (!_running || !Gamemanager::is_gaming) return;
    _bodyRef += MoveSpeed * Time::delta();
    // The extra 1 cancels the forward motion: a part with a positive lag moves back at MoveSpeed
    // times RetreatSpeedMul, while one with a negative lag hurries forward.
    const float step = Time::delta() * MoveSpeed * (RetreatSpeedMul + 1);
    _lagHead = approach(_lagHead, step);
    for (float& lag : _lag) lag = approach(lag, step);
    ApplyPositions();
    if (Head_trans && Head_trans->position().y <= GameOverY()) {
        // Cleared before the callback so that the floor is reported once per spawn.
        _running = false;
        if (OnReachedFloor) OnReachedFloor();
    }
}

void MonsterSnake::onLateUpdate() {
    if (!LabelRoot) return;
    for (const Ref<MonsterSnakeSegment>& segment : _alive)
        if (segment) segment->SyncHp(*LabelRoot);
}

// Counts from the current front, so when segment 0 dies the label passes to the one that follows
// it.
void MonsterSnake::reshowLabels() {
    const int interval = std::max(1, HpTextInterval);
    for (size_t i = 0; i < _alive.size(); ++i)
        if (MonsterSnakeSegment* segment = _alive[i]) segment->ShowHp(static_cast<int>(i) % interval == 0);
}

void MonsterSnake::Notify_SegmentDied(MonsterSnakeSegment& segment) {
    const auto found =
        std::ranges::find(_alive, &segment, [](const Ref<MonsterSnakeSegment>& s) { return s.get(); });
    // A segment already removed is ignored, so a second report cannot close the gap twice.
    if (found == _alive.end()) return;
    const size_t j = static_cast<size_t>(found - _alive.begin());
    _alive.erase(found);
    _lag.erase(_lag.begin() + static_cast<std::ptrdiff_t>(j));

    const auto [back, rest] = GapClose(_bodyRef, SegmentSpacing);
    // Keeps each living segment where it is at this moment. Those in front lose back from _bodyRef
    // and regain it as lag; those behind moved up one place, which is spacing - back = rest
    // further on, so rest is taken off their lag. The front then falls back and the rear closes in
    // as the lags fade.
    _bodyRef -= back;
    _lagHead += back;
    for (size_t i = 0; i < j; ++i) _lag[i] += back;
    if (rest > 0)
        for (size_t i = j; i < _lag.size(); ++i) _lag[i] -= rest;
    reshowLabels();

    if (!_alive.empty()) return;
    _running = false;
    if (_tail && HeadKnockOutTime > 0) {
        Ref<Node> tail = &_tail->node();
        // The callback holds its own reference because _tail is set to null when the chain is
        // cleared.
        _tailKnockSeq = knockOut(*tail, [tail] { setActive(tail.get(), false); });
    }
    _headKnockSeq.kill();
    // With no head or no animation time the death is reported at once; otherwise it waits for the
    // head to finish flying off.
    if (!Head_trans || HeadKnockOutTime <= 0) {
        if (OnAllSegmentsDead) OnAllSegmentsDead();
        return;
    }
    _headKnockSeq = knockOut(*Head_trans, [this] {
        Head_trans->setActive(false);
        if (OnAllSegmentsDead) OnAllSegmentsDead();
    });
}

// Throws the target outwards from the side of the middle it is on, shrinking and spinning for the
// same length of time. At x = 3 with one spin it turns by -360, at x = -3 by 360.
Tween MonsterSnake::knockOut(Node& target, Callback done) {
    const float side = target.position().x >= 0 ? 1.f : -1.f;
    const Vec2 to = target.position() + Vec2(HeadKnockOutDistance * side, HeadKnockOutRise);
    const Vec2 scale = target.scale() * HeadKnockOutEndScale;
    const float turn = target.rotation() + HeadKnockOutSpins * side * -360;
    return sequence(target)
        .append(tweenPosition(target, to, HeadKnockOutTime).ease(Ease::OutQuad))
        .join(tweenScale(target, scale, HeadKnockOutTime).ease(Ease::InQuad))
        .join(tweenRotation(target, turn, HeadKnockOutTime).ease(Ease::Linear))
        .onComplete(std::move(done));
}

} // namespace qv
