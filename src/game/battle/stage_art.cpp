/*
 * Maps any stage number to a landscape, boulder skin and cloud tint by cycling through the
 * numbered sprites found. Side modes may cover the background with setTerrain, and clearTerrain
 * brings back the current main stage's landscape.
 */
#include "game/battle/stage_art.h"

#include "base/format.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/side_round.h"

namespace qv {
namespace {

// Counts up from 1 and stops at the first missing number, so sprites after a gap are not seen.
std::vector<Sprite> numberedSprites(std::string_view pattern) {
    std::vector<Sprite> sprites;
    while (const Sprite next = Sprite::find(formatText(pattern, sprites.size() + 1))) sprites.push_back(next);
    return sprites;
}

struct Sets {
    std::vector<Sprite> landscapes = numberedSprites("Ingame_Bg_House_Temp_{0:00}");
    std::vector<Sprite> boulders = numberedSprites("Ingame_Boulder_{0:00}");
    // The shorter list sets the cycle, keeping an index valid in both. It must stay declared after
    // the lists it measures.
    int count = static_cast<int>(std::min(landscapes.size(), boulders.size()));
};

const Sets& sets() {
    // Searched on first use and kept, so sprites that become available later are not picked up.
    static const Sets found;
    return found;
}

} // namespace

REGISTER_COMPONENT(StageArt)

int StageArt::ArtIndex(int stage) {
    return stage < 0 || sets().count == 0 ? -1 : stage % sets().count;
}

Sprite StageArt::StageBackground(int stage) {
    return ArtIndex(stage) < 0 ? Sprite() : sets().landscapes[ArtIndex(stage)];
}

Sprite StageArt::StageBoulderSkin(int stage) {
    return ArtIndex(stage) < 0 ? Sprite() : sets().boulders[ArtIndex(stage)];
}

int StageArt::ArtStage() const {
    return round().sideRound ? round().sideRound->artStage() : StageProgress::Stage_Now();
}

void StageArt::showLandscape(int stage) {
    const Sprite landscape = StageBackground(stage);
    if (!landscape || !BG_Root) return;
    BG_Root->sprite = landscape;
    for (SpriteRenderer* cloud : clouds) cloud->color = Pick(cloudTints, ArtIndex(stage), Color());
}

void StageArt::setTerrain(Sprite background) {
    if (!BG_Root) return;
    if (!mainDefault_) mainDefault_ = BG_Root->sprite;
    if (background) BG_Root->sprite = background;
}

void StageArt::clearTerrain() {
    if (!mainDefault_) return;
    const Sprite main = StageBackground(StageProgress::Stage_Now());
    // The remembered sprite is shown only when the stage has no landscape.
    if (BG_Root) BG_Root->sprite = main ? main : *mainDefault_;
}

} // namespace qv
