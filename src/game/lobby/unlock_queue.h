#pragma once

#include "engine/ui/canvas.h"

namespace qv {

class Text;

// The labels of a lobby button, less those of its lock badge.
std::vector<Text*> titlesOf(const Node& button, const Node* badge);

// Presents newly opened lobby buttons, only while a round is being played. Those that opened together
// share one presentation, so that a jump of many stages asks for one tap, not one for each.
class UnlockQueue final : public Component {
public:
    static constexpr float UnlockRevealFade = 0.15f;
    static constexpr float UnlockRetryInterval = 0.2f;

    // A presentation has ended. The listener plays the next.
    Event<> presented;

    // With hideUntilArrive the button is invisible until its icon has flown to it.
    void EnqueueUnlockCue(Node& button, Node* lockRoot, bool hideUntilArrive);
    bool HasPendingCue(const Node& button) const;
    // On screen, or waiting for a button that shows. A cue whose button is hidden, as the guide hides them,
    // may wait for a long time, and holds nothing back meanwhile.
    bool busy() const;
    void TryFlushUnlockQueue();
    void releaseHeldButtons();

private:
    struct UnlockCue {
        Ref<Node> Button, LockRoot;
        Ref<CanvasGroup> Reveal;
    };

    bool isQueued(const Node& button) const;
    void play();
    void finish();
    void TryRankUnlockFlow();
    void armRetry();
    Step retry();

    std::vector<UnlockCue> queue_;
    std::vector<UnlockCue> showing_;
    StepHandle retry_;
};

} // namespace qv
