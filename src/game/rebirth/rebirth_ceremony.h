#pragma once

#include "base/vexnum.h"
#include "engine/ui/text.h"
#include "game/ui/flourishes.h"

namespace qv {

// The rebirth's animation, on real time: light gathers in the player's cat, which takes wing.
class RebirthCeremony final : public Component {
public:
    // Ends with the screen white, so that the world can change unseen.
    Step play(Vexnum rubies);

private:
    Step gather();
    Step reveal(Vexnum rubies);
    Step ascend();

    Ref<CanvasGroup> veil;
    Ref<Image> cat;
    Ref<Node> halo, reborn, angel, banner, prize;
    Ref<Text> prizeText;
    Ref<UISparkles> motes, stars, rubyBurst;
    FIELDS(veil, cat, halo, reborn, angel, banner, prize, prizeText, motes, stars, rubyBurst)
};

} // namespace qv
