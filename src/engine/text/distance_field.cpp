/*
 * Turns a glyph's outline into a grid of bytes that tell how far each texel is from the edge, and
 * on which side. The constructor sizes the grid around the outline and feeds it the segments one
 * by one. For each segment, measure lowers the distances nearby and cross notes where the rows
 * pass the edge. Only when all segments are in can values() join the two into signed distances.
 */
#include "engine/text/distance_field.h"

#include <glm/common.hpp>

#include <cstring>

namespace qv {
namespace {

constexpr float reach = DistanceField::outerReach;

// Every glyph of the first screen is made during launch, so distances are measured four at a time.
constexpr int laneCount = 4;
using Lanes = float __attribute__((vector_size(laneCount * sizeof(float))));

// Works in texels, with texel centres at whole numbers.
class Grid {
public:
    // Distances start at the full reach, so texels that no segment comes near count as farthest.
    // The extra lanes take the writes that run past the end of the last row, up to three floats.
    Grid(int width, int height)
        : width_(width), height_(height), nearestSquared_(width * height + laneCount, reach * reach),
          crossings_(width * height) {}

    void add(Vec2 from, Vec2 to) {
        measure(from, to);
        cross(from, to);
    }

    std::vector<std::uint8_t> values() const {
        std::vector<std::uint8_t> values(crossings_.size());
        // Closed contours bring the winding back to 0 by the end of each row.
        int winding = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            winding += crossings_[i];
            // Inside is positive. A texel right on the edge has depth 0 and gets 14 / 18 of 255,
            // rounded to 198.
            const float depth = std::sqrt(nearestSquared_[i]) * (winding ? 1.f : -1.f);
            const float share = clamp01((depth + reach) / (reach + DistanceField::innerReach));
            values[i] = static_cast<std::uint8_t>(share * 255 + 0.5f);
        }
        return values;
    }

private:
    void measure(Vec2 from, Vec2 to) {
        // Dividing by the squared length makes the dot product below run from 0 at one end to 1 at
        // the other. The lower bound keeps a segment of no length from dividing by zero.
        const Vec2 along = to - from, projection = along / std::max(lengthSquared(along), 1e-9f);
        const int left = std::max(ceilToInt(std::min(from.x, to.x) - reach), 0);
        const int right = std::min(floorToInt(std::max(from.x, to.x) + reach), width_ - 1);
        const int bottom = std::max(ceilToInt(std::min(from.y, to.y) - reach), 0);
        const int top = std::min(floorToInt(std::max(from.y, to.y) + reach), height_ - 1);
        for (int y = bottom; y <= top; ++y) {
            // Lanes past the end of a row are out of reach, so they leave the next row as it is.
            float* row = &nearestSquared_[y * width_];
            const float dy = static_cast<float>(y) - from.y;
            for (int x = left; x <= right; x += laneCount) {
                const Lanes dx = Lanes{0, 1, 2, 3} + (static_cast<float>(x) - from.x);
                Lanes t = dx * projection.x + dy * projection.y;
                // Beyond either end of the segment, the nearest point is the end itself.
                t = t > 0 ? t : 0;
                t = t < 1 ? t : 1;
                const Lanes gapX = dx - t * along.x, gapY = dy - t * along.y;
                const Lanes squared = gapX * gapX + gapY * gapY;
                Lanes nearest;
                // Copied, because row + x need not be aligned as a vector must be.
                std::memcpy(&nearest, row + x, sizeof nearest);
                nearest = squared < nearest ? squared : nearest;
                std::memcpy(row + x, &nearest, sizeof nearest);
            }
        }
    }

    void cross(Vec2 from, Vec2 to) {
        // The lower end counts and the upper does not, so a corner shared by two segments is not
        // counted twice. A segment from y 2 to 5 crosses rows 2, 3 and 4, and the one going on
        // from 5 begins with row 5. Level segments cross nothing.
        const int end = ceilToInt(std::max(from.y, to.y));
        for (int y = ceilToInt(std::min(from.y, to.y)); y < end; ++y) {
            const float x = lerp(from.x, to.x, inverseLerp(from.y, to.y, static_cast<float>(y)));
            // Noted at the first texel at or right of the crossing, from where the running sum in
            // values() carries it along the row.
            crossings_[y * width_ + ceilToInt(x)] += to.y > from.y ? 1 : -1;
        }
    }

    int width_, height_;
    std::vector<float> nearestSquared_;
    std::vector<int> crossings_;
};

} // namespace

DistanceField::DistanceField(std::span<const Segment> outline) {
    // A glyph without ink, such as a space, keeps size 0 and no values.
    if (outline.empty()) return;
    Rect bounds{outline.front().to, outline.front().to};
    // The end points suffice, since in a closed contour each start is another segment's end.
    for (const Segment& segment : outline)
        bounds = {glm::min(bounds.min, segment.to), glm::max(bounds.max, segment.to)};
    origin = bounds.min * texelsPerEm - reach;
    // One more than the distance, as texels sit at both ends: a glyph 0.5 em wide takes 24 + 28 =
    // 52 steps, so 53 texels.
    width = ceilToInt(bounds.size().x * texelsPerEm + 2 * reach) + 1;
    height = ceilToInt(bounds.size().y * texelsPerEm + 2 * reach) + 1;

    Grid grid(width, height);
    for (const auto& [from, to] : outline) grid.add(from * texelsPerEm - origin, to * texelsPerEm - origin);
    values = grid.values();
}

} // namespace qv
