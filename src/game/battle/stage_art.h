#pragma once

#include "game/battle/round_part.h"

namespace qv {

class SpriteRenderer;

// The landscapes and their boulders, which repeat in a cycle.
class StageArt : public RoundPart {
public:
    Ref<SpriteRenderer> BG_Root;
    std::vector<Ref<SpriteRenderer>> clouds;
    // One for each landscape.
    std::vector<Color> cloudTints;

    // From 0, or -1 when there is no art.
    static int ArtIndex(int stage);
    static Sprite StageBackground(int stage);
    static Sprite StageBoulderSkin(int stage);

    // The stage whose boulders are rolling.
    int ArtStage() const;
    void showLandscape(int stage);
    // A side mode's background; the first call remembers the main one. Clearing shows the main stage's
    // again, once one was set.
    void setTerrain(Sprite background);
    void clearTerrain();

private:
    std::optional<Sprite> mainDefault_;

    FIELDS(BG_Root, clouds, cloudTints)
};

} // namespace qv
