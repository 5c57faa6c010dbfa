/*
 * Hides the boulder shadows that neighbours cover completely. On every second late update, gather
 * lists the boulders as discs and sortIntoCells puts these in a grid; covered then checks a few
 * points on each shadow's edge against the discs nearby. The points are worked out once for a
 * boulder of scale 1 and reused until the shadow's shape changes. Between tests, uncover brings
 * back shadows near a boulder that leaves, using the lists of the last test.
 */
#include "game/battle/crowd_shadows.h"

#include "game/battle/boulder.h"
#include "game/battle/boulder_look.h"
#include "game/battle/boulder_pool.h"

#include <glm/common.hpp>

namespace qv {
namespace {

constexpr int edgePoints = 8;
// How far a boulder may have moved since the last test, in its art radius.
constexpr float moveSlack = 0.25f;

} // namespace

REGISTER_COMPONENT(CrowdShadows)

void CrowdShadows::onLateUpdate() {
    // Every other frame: a crowd moves little in two.
    parity_ = !parity_;
    if (parity_) return;
    gather();
    // The steps below take the front of both lists. A shaded boulder has also added a disc, so
    // this one check serves for both.
    if (shaded_.empty()) return;
    sortIntoCells();
    // Every boulder's shadow sits alike on it, from one prefab.
    const Shaded& first = shaded_.front();
    const Node& shadowNode = first.shadow->node();
    const float firstScale = first.boulder->scale().x;
    const Shape shape{shadowNode.position(), shadowNode.scale(), shadowNode.rotation(),
                      firstScale != 0 ? first.artRadius / firstScale : 0, first.shadow->localRect()};
    if (!(shape == unitPointsFor_)) placeTestPoints(shape);
    for (const Shaded& one : shaded_) {
        const float scale = one.boulder->scale().x;
        // The shared test points hold only for art that grows with the scale as the first
        // boulder's does. One that differs by more than 1% keeps its shadow.
        const bool alike = std::abs(one.artRadius - shape.artRadius * scale) <= 0.01f * one.artRadius;
        const bool hidden = alike && !one.popping && covered(one.disc, one.boulder->worldPosition(), scale);
        if (one.shadow->enabled() == hidden) one.shadow->setEnabled(!hidden);
    }
}

// Every boulder alive gives a disc, none while it pops in; each of them with a shadow is tested, but one that
// pops in keeps it, since its small skin leaves the shadow's middle showing.
void CrowdShadows::gather() {
    discs_.clear();
    shaded_.clear();
    widest_ = 0;
    const BoulderPool& pool = round().pool();
    for (int i = 0; i < pool.AliveCount(); ++i) {
        const Boulder* boulder = pool.AliveAt(i);
        const BoulderLook* look = boulder ? boulder->look.get() : nullptr;
        if (!look) continue;
        const float radius = look->ArtRadius();
        const bool popping = look->popping();
        const float cover = popping ? 0 : radius * CoverShare;
        // The index is the size of discs_ before this boulder's own disc is added, so the push
        // below has to come after this one and must not be skipped.
        if (SpriteRenderer* shadow = look->Shadow.get())
            shaded_.push_back({shadow, &boulder->node(), radius, static_cast<int>(discs_.size()), popping});
        discs_.push_back({boulder->position(), cover});
        widest_ = std::max(widest_, cover);
    }
}

// A grid of cells half as wide as the widest disc, by rows.
void CrowdShadows::sortIntoCells() {
    Rect bounds{discs_.front().center, discs_.front().center};
    for (const Disc& disc : discs_)
        bounds = {glm::min(bounds.min, disc.center), glm::max(bounds.max, disc.center)};
    cell_ = std::max(widest_ / 2, 0.01f);
    origin_ = bounds.min;
    // A crowd spread wider than a screen many times over still takes a grid of bounded size.
    const auto count = [&](float extent) { return std::clamp(static_cast<int>(extent / cell_) + 1, 1, 256); };
    columns_ = count(bounds.size().x);
    rows_ = count(bounds.size().y);
    // Where the count was cut to 256, the cells grow until the grid spans the crowd again: an
    // extent of 512 with cells of 1 gets cells of 2.002. The extra 0.1% keeps the far edge inside
    // the last cell.
    cell_ = std::max({cell_, bounds.size().x / static_cast<float>(columns_) * 1.001f,
                      bounds.size().y / static_cast<float>(rows_) * 1.001f});
    perCell_ = 1 / cell_;
    const auto cellOf = [&](Vec2 p) {
        const int column = std::clamp(static_cast<int>((p.x - origin_.x) / cell_), 0, columns_ - 1);
        const int row = std::clamp(static_cast<int>((p.y - origin_.y) / cell_), 0, rows_ - 1);
        return row * columns_ + column;
    };
    // A counting sort. Counts go one slot late, so that the running sum turns them into starts:
    // discs in cells 0, 2, 0 of three give 0, 2, 0, 1 and then 0, 2, 2, 3. The extra slot closes
    // the last cell's run.
    cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
    for (const Disc& disc : discs_) ++cellStart_[cellOf(disc.center) + 1];
    for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    byCell_.resize(discs_.size());
    // A copy serves as the write cursors, because covered still needs the starts unchanged.
    filled_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < std::ssize(discs_); ++i) byCell_[filled_[cellOf(discs_[i].center)]++] = i;
}

void CrowdShadows::placeTestPoints(const Shape& shape) {
    unitPointsFor_ = shape;
    unitPoints_.clear();
    const Affine place = Affine::from(shape.position, shape.rotation, shape.scale);
    const Vec2 middle = shape.rect.center(), half = shape.rect.size() / 2.f * EdgeShare;
    const float under = shape.artRadius * CoverShare;
    for (int i = 0; i < edgePoints; ++i) {
        const Vec2 around = direction(360.f * static_cast<float>(i) / edgePoints);
        const Vec2 point = place.point(middle + half * around);
        // A point under the boulder's own art needs no neighbour to hide it. If no point is left,
        // covered is true at once and the shadow is not drawn.
        if (dot(point, point) >= under * under) unitPoints_.push_back(point);
    }
    reach_ = 0;
    for (const Vec2 point : unitPoints_) reach_ = std::max(reach_, length(point));
}

void CrowdShadows::uncover(const Boulder& leaving) {
    const Vec2 at = leaving.position();
    const float cover = leaving.look ? leaving.look->ArtRadius() * CoverShare : 0;
    for (const Shaded& one : shaded_) {
        if (one.shadow->enabled()) continue;
        // Errs toward showing: the farthest test point, the leaving boulder's cover and some slack
        // for movement are added up. With reach_ 0.6, scale 2, cover 0.85 and art radius 1 that is
        // 1.2 + 0.85 + 0.25 = 2.3.
        const float reach = reach_ * one.boulder->scale().x + cover + moveSlack * one.artRadius;
        if (lengthSquared(one.boulder->worldPosition() - at) < reach * reach) one.shadow->setEnabled(true);
    }
}

// True when each test point lies inside some other boulder's disc; different points may have
// different neighbours. The first bare point ends the test.
bool CrowdShadows::covered(int own, Vec2 middle, float scale) const {
    // Mostly one neighbour covers several points in a row.
    int last = -1;
    const auto covers = [&](int other, Vec2 point) {
        const Vec2 apart = point - discs_[other].center;
        return other != own && dot(apart, apart) < discs_[other].radius * discs_[other].radius;
    };
    for (const Vec2 unit : unitPoints_) {
        const Vec2 point = middle + unit * scale;
        if (last >= 0 && covers(last, point)) continue;
        last = -1;
        // No disc reaches farther than widest_, so centres outside this square cannot cover the
        // point.
        const Vec2 low = (point - widest_ - origin_) * perCell_,
                   high = (point + widest_ - origin_) * perCell_;
        const int column0 = std::max(static_cast<int>(low.x), 0), row0 = std::max(static_cast<int>(low.y), 0);
        const int column1 = std::min(static_cast<int>(high.x), columns_ - 1);
        const int row1 = std::min(static_cast<int>(high.y), rows_ - 1);
        if (column1 < column0 || row1 < row0) return false;
        // Cells of one row lie next to each other in byCell_, so the columns are read as a single
        // run.
        for (int row = row0; row <= row1 && last < 0; ++row)
            for (int k = cellStart_[row * columns_ + column0]; k < cellStart_[row * columns_ + column1 + 1];
                 ++k)
                if (covers(byCell_[k], point)) {
                    last = byCell_[k];
                    break;
                }
        if (last < 0) return false;
    }
    return true;
}

} // namespace qv
