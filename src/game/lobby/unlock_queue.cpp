/*
 * Holds unlock cues in queue_ until they can be presented, then moves those whose buttons show to
 * showing_ and opens one popup for the batch. When the popup calls back, finish empties showing_,
 * fades the held buttons in and raises presented. While showing_ has cues, no second batch starts.
 * With an empty queue the rank unlock flow gets its turn. The retry coroutine comes back at
 * intervals while no round is being played or the rank flow is not ready.
 */
#include "game/lobby/unlock_queue.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/online/rank_system.h"
#include "game/progress/tutorial_system.h"
#include "game/ui/popup_contents_open.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(UnlockQueue)

namespace {

void fadeIn(CanvasGroup* held) {
    if (!held) return;
    // Touch returns at once, before the fade ends. Earlier tweens are killed so that two do not
    // write the same alpha.
    held->blocksTouch = true;
    killTweens(*held);
    tweenMember(*held, held->alpha, 1.f, UnlockQueue::UnlockRevealFade).unscaled();
}

} // namespace

std::vector<Text*> titlesOf(const Node& button, const Node* badge) {
    std::vector<Text*> titles = button.allInChildren<Text>();
    std::erase_if(titles, [badge](const Text* label) { return badge && label->node().isWithin(*badge); });
    return titles;
}

void UnlockQueue::EnqueueUnlockCue(Node& button, Node* lockRoot, bool hideUntilArrive) {
    // Looks at queue_ alone, so a button whose cue is being shown can be queued again.
    if (isQueued(button)) return;
    CanvasGroup* held = hideUntilArrive ? &button.getOrAdd<CanvasGroup>() : nullptr;
    if (held) held->alpha = 0, held->blocksTouch = false;
    queue_.push_back({&button, lockRoot, held});
}

bool UnlockQueue::isQueued(const Node& button) const {
    return std::ranges::any_of(queue_, [&](const UnlockCue& cue) { return cue.Button == &button; });
}

bool UnlockQueue::busy() const {
    return !showing_.empty() || std::ranges::any_of(queue_, [](const UnlockCue& cue) {
        return cue.Button && cue.Button->activeInHierarchy();
    });
}

bool UnlockQueue::HasPendingCue(const Node& button) const {
    return isQueued(button) ||
           std::ranges::any_of(showing_, [&](const UnlockCue& cue) { return cue.Button == &button; });
}

void UnlockQueue::TryFlushUnlockQueue() {
    if (!showing_.empty() || !live() || !GameRoot::LoadComplete()) return;
    // Must come first, because the visibility test below dereferences Button.
    std::erase_if(queue_, [](const UnlockCue& cue) { return !cue.Button; });
    if (queue_.empty()) return TryRankUnlockFlow();
    if (!Gamemanager::is_gaming) return armRetry();

    // A cue whose button is hidden (its tab closed) waits for a later presentation.
    const auto shown = [](const UnlockCue& cue) { return cue.Button->activeInHierarchy(); };
    std::ranges::copy_if(queue_, std::back_inserter(showing_), shown);
    // The same test copies and erases, so each cue ends up in exactly one list. If all are hidden,
    // nothing here arms a retry for them.
    std::erase_if(queue_, shown);
    if (!showing_.empty()) play();
}

void UnlockQueue::play() {
    std::vector<PopupContentsOpen::Unlocked> unlocked;
    for (const UnlockCue& cue : showing_) {
        const Ref<Node> target = cue.Button->find("Image");
        const Image* icon = target ? target->get<Image>() : nullptr;
        // The name under the icon. A button may also hold a warning that is hidden, such as the gun button's.
        const std::vector<Text*> titles = titlesOf(*cue.Button, cue.LockRoot);
        const auto title = std::ranges::find_if(titles, [](const Text* label) {
            return label->node().activeInHierarchy() && !label->value().empty();
        });
        // Without an "Image" child the sprite is empty, and without a visible label that has text
        // the name is.
        unlocked.push_back(
            {icon ? icon->sprite : Sprite(), target, title == titles.end() ? "" : (*title)->value()});
    }
    // The popup keeps this callback, and the queue may be gone when it runs, hence the checked
    // Ref.
    const Callback onFinish = [self = Ref(this)] {
        if (self) self->finish();
    };
    ui().OpenUI<PopupContentsOpen>([=](PopupContentsOpen& popup) { popup.SetMany(unlocked, onFinish); });
}

void UnlockQueue::finish() {
    // showing_ is emptied before the event, so a listener that flushes the queue is not turned
    // away.
    for (const UnlockCue& cue : std::exchange(showing_, {})) fadeIn(cue.Reveal);
    presented.raise();
}

void UnlockQueue::releaseHeldButtons() {
    // The cue stays in its list and is still presented, but with Reveal taken out finish has
    // nothing left to fade.
    for (UnlockCue& cue : showing_) fadeIn(std::exchange(cue.Reveal, nullptr));
    for (UnlockCue& cue : queue_) fadeIn(std::exchange(cue.Reveal, nullptr));
}

void UnlockQueue::TryRankUnlockFlow() {
    if (!RankSystem::IsUnlockFlowPending()) return;
    if (RankSystem::NeedsUnlockFlow() && GameRoot::Instance().tutorialSystem().IsCleared() &&
        Gamemanager::is_gaming)
        RankSystem::TryRunUnlockFlow();
    else
        armRetry();
}

void UnlockQueue::armRetry() {
    // retry itself reaches this through TryFlushUnlockQueue, so a running loop must not be
    // restarted from within.
    if (!retry_.running()) restart(retry_, retry());
}

Step UnlockQueue::retry() {
    while (!queue_.empty() || RankSystem::IsUnlockFlowPending()) {
        co_await seconds(UnlockRetryInterval);
        TryFlushUnlockQueue();
    }
}

} // namespace qv
