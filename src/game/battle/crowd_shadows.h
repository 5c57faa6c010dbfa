#pragma once

#include "game/battle/round_part.h"

namespace qv {

class Boulder;
class SpriteRenderer;

// A boulder's shadow shows only where it reaches past the boulder's own art. In a crowd the boulders around
// it cover that part too, and then the shadow is not drawn: the shadows along the crowd's edge still ground
// it.
class CrowdShadows final : public RoundPart {
public:
    // The share of a boulder's art radius that surely covers what lies under it, whatever the bumps of its
    // outline and its squash.
    float CoverShare = 0.85f;
    // The shadow is tested on the ellipse at this share of its sprite, where it is about a third as dark as
    // in its middle.
    float EdgeShare = 0.8f;

    // A boulder leaving the crowd shows at once the shadows that it may have covered; the next test hides
    // again those that others cover.
    void uncover(const Boulder& leaving);

private:
    struct Disc {
        Vec2 center;
        float radius;
    };
    struct Shaded {
        SpriteRenderer* shadow;
        const Node* boulder;
        float artRadius;
        // Its own disc.
        int disc;
        bool popping;
    };

    // What the test points depend on: the shadow's place on the boulder, its sprite, and the art's radius,
    // all at the boulder's scale 1.
    struct Shape {
        Vec2 position{0}, scale{0};
        float rotation = 0, artRadius = 0;
        Rect rect;
        bool operator==(const Shape&) const = default;
    };
    void onLateUpdate() override;
    void gather();
    void sortIntoCells();
    void placeTestPoints(const Shape& shape);
    // The boulder is upright and evenly scaled.
    bool covered(int own, Vec2 middle, float scale) const;

    std::vector<Disc> discs_;
    std::vector<Shaded> shaded_;
    // The discs by cell of a grid over them, each cell's run starting at cellStart_.
    std::vector<int> cellStart_, byCell_, filled_;
    Vec2 origin_{0};
    float cell_ = 1, perCell_ = 1, widest_ = 0;
    int columns_ = 0, rows_ = 0;
    bool parity_ = false;
    // From the boulder's middle, at its scale 1: the points on the shadow's edge that its own art leaves
    // showing.
    std::vector<Vec2> unitPoints_;
    // The farthest of them.
    float reach_ = 0;
    Shape unitPointsFor_;

    FIELDS(CoverShare, EdgeShare)
};

} // namespace qv
