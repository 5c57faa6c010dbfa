/*
 * Drives the game for the script commands: it finds nodes by name, turns them into points on the
 * screen and sends presses, moves and key events there. Simulated time passes in frame, which wait
 * and waitUntil repeat, and in away, which skips ahead without playing. Each lookup reads the UI
 * afresh, since a tap may have changed it. Input methods end with a short wait, so that the next
 * lookup sees the result.
 */
#include "playtest/player.h"

#include "game/progress/tutorial_system.h"

#include "engine/host/application.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_cover.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/dev/developer_control.h"
#include "game/lobby/page_main.h"
#include "game/progress/tutorial_system.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

constexpr double bootLimitSeconds = 200;
// Long enough for a popup that the tap opens or closes to have settled.
constexpr double settleSeconds = 0.35;
constexpr int dragFrames = 12;
// Each press also waits settleSeconds, so giving up takes about 10 simulated seconds.
constexpr int mostBackPresses = 30;

// Lays the scene out first, since nodes may have changed after the last frame and their rects
// would be stale.
std::vector<UiItem> settledUi() {
    Scene::layoutNow();
    return flattenUi();
}

// Keeps the order of the items, back to front, which dropPoint and findVisible rely on. A node
// without a clip is measured against the whole screen, and one with no width or height still
// counts.
std::vector<Node*> visibleAmong(std::span<const UiItem> items) {
    std::vector<Node*> nodes;
    for (const UiItem& item : items) {
        const Vec2 scale = item.node->worldScale();
        if (scale.x * scale.y == 0) continue;
        const Rect window = Screen::rect().intersection(item.clip.value_or(Screen::rect()));
        const Rect shown = item.node->worldRect().intersection(window);
        if (item.opacity > 0.01f && shown.size().x >= 0 && shown.size().y >= 0) nodes.push_back(item.node);
    }
    return nodes;
}

std::vector<Node*> visibleNodes() {
    return visibleAmong(settledUi());
}

// A drop target may take no touches and lie under a card, so only another screen can cover it.
Vec2 dropPoint(const Node& node) {
    const Vec2 point = node.worldRect().center();
    const std::vector<Node*> hits = Pointer::nodesAt(point);
    if (hits.empty() || Player::touchPoint(node)) return point;
    const Node& front = *hits.front();
    const std::vector<Node*> backToFront = visibleNodes();
    // Looks for the front node only from the target onwards, so one drawn behind the target does
    // not count as a cover.
    const bool inFront =
        std::find(std::ranges::find(backToFront, &node), backToFront.end(), &front) != backToFront.end();
    if (inFront && front.findInParents<UIBase>() != node.findInParents<UIBase>())
        fail("{} is covered by {}", node.path(), front.path());
    return point;
}

} // namespace

// game_ is built with clock_, and members are built in the order the class declares them, so
// clock_ must stay declared before game_.
Player::Player(const PlayOptions& options)
    : options_(options), clock_(options.now), game_(options.device, clock_, options.seed) {
    Screen::resize(options.size);
    // Scripts see the game as players do until they ask for the developer control.
    DeveloperControl::ShownAtBoot = false;
}

void Player::boot() {
    launch();
    if (!options_.guide) {
        // The result is not checked here: if the root never appears, the wait for the end of the
        // boot fails and names the stage.
        waitUntil([] { return GameRoot::GetInstance() != nullptr; }, bootLimitSeconds);
        if (GameRoot* root = GameRoot::GetInstance()) root->tutorialSystem().SetCleared();
    }
    if (!waitUntil([] { return GameRoot::BootFinished(); }, bootLimitSeconds))
        fail("the boot stalled at stage {}", GameRoot::BootStage());
    wait(settleSeconds);
}

// The clock moves on even after the game has asked to quit. waitUntil measures its deadline on
// that clock, so it would otherwise never return. From then on no game frame is played and ticked
// is not raised.
void Player::frame() {
    clock_.advance(frameSeconds);
    if (Application::quitRequested()) return;
    game_.frame(frameSeconds);
    ticked.raise();
}

void Player::wait(double seconds) {
    // Rounds to whole frames: 0.35 s gives 21, and less than half a frame gives none. saturate
    // keeps a huge number of seconds within the integer's range.
    for (auto frames = saturate<std::int64_t>(std::round(seconds / frameSeconds)); frames > 0; --frames)
        frame();
}

// Tests the condition before the first frame and again after the last, so a limit of 0 still tests
// it once.
bool Player::waitUntil(const std::function<bool()>& condition, double seconds) {
    const double deadline = clock_.seconds() + seconds;
    while (!condition()) {
        if (clock_.seconds() >= deadline) return false;
        frame();
    }
    return true;
}

void Player::hold(std::string_view target, double seconds) {
    holdAt(reach(target), seconds);
}

// Both points are found before the press, so a missing target fails without leaving a finger down.
// The start must take touches, while the end need only be visible.
void Player::drag(std::string_view from, std::string_view to) {
    const Vec2 start = reach(from);
    dragAt(start, dropPoint(visible(to)));
}

bool Player::canReach(std::string_view target) const {
    return findPoint(target).has_value();
}

bool Player::tryHold(std::string_view target, double seconds) {
    const auto point = findPoint(target);
    if (point) holdAt(*point, seconds);
    return point.has_value();
}

bool Player::tryTapFirst(std::span<const char* const> targets) {
    // The order of the targets decides, not that of the nodes: the second target is tried only
    // when no node of the first can be touched.
    const std::vector<Node*> nodes = visibleNodes();
    for (const char* target : targets)
        for (Node* node : nodes)
            if (const auto point = node->matches(target) ? touchPoint(*node) : std::nullopt) {
                holdAt(*point, 0);
                return true;
            }
    return false;
}

void Player::holdAt(Vec2 point, double seconds) {
    Pointer::press(point);
    // Even a tap of 0 seconds stays down for two frames, so the game plays frames between press
    // and release.
    wait(std::max(seconds, 2 * frameSeconds));
    Pointer::release(point);
    wait(settleSeconds);
}

void Player::dragAt(Vec2 from, Vec2 to, double lingerSeconds) {
    Pointer::press(from);
    // The press gets a frame of its own before the finger moves. The nudge is one past the drag
    // threshold but no longer than the whole way, so a short drag does not overshoot. Twelve even
    // steps follow, the third ending a quarter of the way along.
    frame();
    // A nudge first, so that the drag begins where the finger came down.
    Pointer::move(from + normalized(to - from) * std::min(Pointer::dragThreshold + 1, distance(from, to)));
    for (int step = 1; step <= dragFrames; ++step) {
        frame();
        Pointer::move(lerp(from, to, static_cast<float>(step) / dragFrames));
    }
    // The finger rests at the end for at least one frame, so the game sees the last position
    // before the release.
    wait(std::max(lingerSeconds, frameSeconds));
    Pointer::release(to);
    wait(settleSeconds);
}

void Player::back() {
    game_.back();
    wait(settleSeconds);
}

bool Player::isPopupOnTop() {
    const UIBase* top = ui().GetLastOpenedUI();
    return top && top->uiType == UIBaseType::Popup;
}

bool Player::isLobbyOnTop() {
    const UIBase* top = ui().GetLastOpenedUI();
    return top && top == ui().GetUI<PageMain>();
}

void Player::lobby() {
    // Also keeps going while touches are locked with no popup on top; the wait inside back gives
    // the lock time to end.
    for (int presses = 0; isPopupOnTop() || ui().touchLockFlag() > 0; ++presses) {
        if (presses == mostBackPresses) fail("a popup does not close");
        back();
    }
}

// The clock jumps while the game is in the background: an hour away costs one frame on return, not
// 216000. Listeners of ticked see the whole jump at once.
void Player::away(double seconds) {
    game_.setInBackground(true);
    clock_.advance(seconds);
    game_.setInBackground(false);
    frame();
}

void Player::expect(std::string_view text) {
    if (!waitUntil([&] { return shows(text); })) fail("no visible label contains '{}'", text);
}

bool Player::shows(std::string_view text) const {
    return std::ranges::any_of(labels(), [&](const Text* label) {
        // A literal label is searched exactly as stored; the text of others goes through plainText
        // first.
        return (label->literal ? label->value() : plainText(label->value())).find(text) != std::string::npos;
    });
}

std::vector<Text*> Player::labels() const {
    const std::vector<UiItem> items = settledUi();
    std::vector<Text*> labels;
    // Stricter than visibleNodes: items that a screen cover hides are left out, so text behind one
    // does not satisfy expect.
    for (Node* node : visibleAmong(ScreenCover::uncovered(items)))
        if (auto* text = node->get<Text>();
            text && text->enabled() && text->color.a > 0 && !text->value().empty())
            labels.push_back(text);
    return labels;
}

std::vector<Node*> Player::buttons() const {
    std::vector<Node*> buttons;
    for (Node* node : visibleNodes())
        if (const auto* button = node->get<Button>(); button && button->accepts() && touchPoint(*node))
            buttons.push_back(node);
    return buttons;
}

// Searches from the front, so of several nodes with the same name the one drawn last is returned.
Node* Player::findVisible(std::string_view target) const {
    const std::vector<Node*> nodes = visibleNodes();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        if ((*node)->matches(target)) return *node;
    return nullptr;
}

Node& Player::visible(std::string_view target) const {
    if (Node* node = findVisible(target)) return *node;
    fail("nothing visible is named '{}'", target);
}

// Tries the centre, then points nearer the bottom and top or the two sides, so a node whose middle
// is covered can still be pressed at its edge. On a node 100 wide the fourth point lies 3 in from
// the side. A point off the screen is passed over, and nullopt means that none of the five works.
std::optional<Vec2> Player::touchPoint(const Node& node) {
    for (const Vec2 at :
         {Vec2(0.5f), Vec2(0.5f, 0.85f), Vec2(0.5f, 0.15f), Vec2(0.03f, 0.5f), Vec2(0.97f, 0.5f)}) {
        const Vec2 point = node.toWorld(node.rect().at(at));
        const Node* target = Screen::rect().contains(point) ? Pointer::targetAt(point) : nullptr;
        if (!target) continue;
        // A label or an icon stands for the button that it lies on.
        const auto* owner = node.findInParents<PointerHandler>();
        if (target->isWithin(node) || (owner && target == &owner->node())) return point;
    }
    return std::nullopt;
}

std::optional<Vec2> Player::findPoint(std::string_view target) const {
    // Goes from back to front and skips matches that cannot be touched, so its node may differ
    // from the one findVisible returns.
    for (Node* node : visibleNodes())
        if (const auto point = node->matches(target) ? touchPoint(*node) : std::nullopt) return point;
    return std::nullopt;
}

Vec2 Player::reach(std::string_view target) const {
    if (const auto point = findPoint(target)) return *point;
    // From here on the call fails in any case; what follows only finds the reason: nothing visible
    // has the name, nothing at its centre takes touches, or another node lies in front.
    const Node& node = visible(target);
    const std::vector<Node*> above = Pointer::nodesAt(node.worldRect().center());
    if (above.empty()) fail("{} takes no touches", node.path());
    fail("{} is covered by {}", node.path(), above.front()->path());
}

void Player::shot(const std::string& file) const {
    writePng(captureFrame(), file);
}

} // namespace qv
