/*
 * Places the guide's hands and arrow over the controls they point at. A hand turns its target into
 * a point, picks the mirroring that keeps it on screen, shifts its fingertip to the control's edge
 * and records that placement, from which PokePoint tells where a tap would land. That point is
 * then tested, and the hand goes when the press would not reach the control. The arrow runs as a
 * looping coroutine between two nodes. Neither brings itself back once hidden: a caller has to
 * show the hand or activate the arrow again.
 */
#include "game/progress/tutorial_overlay.h"

#include "base/math.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen_cover.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/boot/utility/ks_utility.h"
#include "game/ui/ui_order.h"
#include "game/ui/ui_system.h"

#include <cmath>
#include <numbers>

namespace qv {

REGISTER_COMPONENT(TutorialAnchor)
REGISTER_COMPONENT(TutorialHand_UI)
REGISTER_COMPONENT(TutorialArrow_UI)
REGISTER_COMPONENT(PopupTutorialOverlay)

namespace {

Node* rootCanvas() {
    GameRoot* root = GameRoot::GetInstance();
    return root && root->MainCanvas ? root->MainCanvas.get() : nullptr;
}

// The box around some corners, each taken from its own node into `space`.
struct Bounds {
    // Empty until the first point arrives, so the origin is not drawn into the box by mistake.
    std::optional<Rect> box;

    // All four corners are needed, because under a rotation any of them can be the extreme one in
    // `space`.
    void add(const Node& node, const Node& space) {
        const Rect rect = node.rect();
        for (const Vec2 corner :
             {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)})
            add(space.toLocal(node.toWorld(corner)));
    }
    void add(Vec2 point) {
        if (!box) box = Rect{point, point};
        box->min = {std::min(box->min.x, point.x), std::min(box->min.y, point.y)};
        box->max = {std::max(box->max.x, point.x), std::max(box->max.y, point.y)};
    }
};

// What a caption should not cover, in world space: where the screens under `overlay` print their texts, and,
// less, their controls.
struct Beneath {
    std::vector<Rect> texts, controls;
};

Beneath beneath(const Node& overlay) {
    Beneath found;
    const std::vector<UiItem> items = flattenUi();
    for (const UiItem& item : ScreenCover::uncovered(items)) {
        if (item.opacity <= 0.01f || item.node->isWithin(overlay)) continue;
        // An item without a clip gets a rectangle so large that the intersection leaves its bounds
        // as they are.
        const Rect shown = item.clip.value_or(Rect{Vec2(-1e9f), Vec2(1e9f)});
        if (Text* text = item.node->get<Text>();
            text && text->enabled() && text->color.a > 0 && !text->value().empty())
            found.texts.push_back(item.node->worldTransform().bounds(text->inkRect()).intersection(shown));
        if (item.touchable && item.node->get<PointerHandler>())
            found.controls.push_back(item.node->worldRect().intersection(shown));
    }
    return found;
}

float overlap(const Rect& a, const Rect& b) {
    // Both sides are tested, because two negative sizes would multiply to a positive area.
    const Vec2 size = a.intersection(b).size();
    return size.x > 0 && size.y > 0 ? size.x * size.y : 0;
}

} // namespace

Vec2 TutorialHand_UI::PokeDir() {
    // A unit vector from the hand's position toward its fingertip, since baseOffset sets the hand
    // TipOffset away from the point it touches. For (40.5, -43.2), of length about 59.2, it is
    // about (-0.68, 0.73).
    const float size = length(TipOffset);
    return size <= 1e-5f ? Vec2(0) : -TipOffset / size;
}

void TutorialHand_UI::onCreate() {
    // Only this child is mirrored, so the node's own scale stays free of flips for the
    // measurements that read it.
    if (!node().children().empty()) flipTarget_ = node().children().front();
}

void TutorialHand_UI::Show(Node* target) {
    if (!target || !target->activeInHierarchy()) return Hide();
    // The control's children are searched only when the target changes, so repeated calls for the
    // same control stay cheap. An anchor or text added to it later is not noticed until Hide, or
    // another target, has cleared this one.
    if (target != target_.get()) {
        target_ = target;
        anchor_ = target->findInChildren<TutorialAnchor>();
        texts_.clear();
        for (Text* text : target->allInChildren<Text>()) texts_.emplace_back(text);
    }
    sceneTarget_ = nullptr;
    captionDue_ = true;
    // This has to come before pressable, which tests PokePoint and so needs the point, edge shift
    // and flips of this placement.
    place();
    // A hand over a popup that covers its control would ask for a press that the player cannot make: it
    // waits, with its target kept, until the control can be pressed.
    node().setActive(pressable());
}

void TutorialHand_UI::ShowSceneObject(Node* target) {
    if (!target || !target->activeInHierarchy()) return Hide();
    // Without target_ the edge shift is zero and pressable does no press test, as a scene object
    // is given no control rectangle to work with.
    target_ = nullptr, anchor_ = nullptr;
    texts_.clear();
    sceneTarget_ = target;
    captionDue_ = true;
    node().setActive(true);
    place();
}

void TutorialHand_UI::Hide() {
    target_ = sceneTarget_ = nullptr;
    anchor_ = nullptr;
    texts_.clear();
    node().setActive(false);
}

void TutorialHand_UI::onLateUpdate() {
    const Node* followed = sceneTarget_ ? sceneTarget_.get() : target_.get();
    // A target that is gone clears everything. One that is only covered, tested below after the
    // fresh placement, just switches the node off and stays known for the next Show.
    if (!followed || !followed->activeInHierarchy()) return Hide();
    place();
    if (!pressable()) node().setActive(false);
}

bool TutorialHand_UI::pressable() const {
    if (!target_) return sceneTarget_ != nullptr;
    const Node* pressed = Pointer::targetAt(PokePoint());
    return pressed && pressed->isWithin(*target_);
}

float TutorialHand_UI::PokeAmount() const {
    if (pokeDistance <= 0 || pokeCycle <= 0) return 0;
    // Unscaled time keeps the hand poking while the game's time is slowed or stopped. The
    // remainder is taken in double, so that a long session does not make the motion coarse.
    const double phase = std::fmod(Time::unscaledTime(), static_cast<double>(pokeCycle)) / pokeCycle;
    const float f = static_cast<float>(phase);
    if (f < pokeInRatio) {
        const float u = 1 - f / pokeInRatio;
        return 1 - u * u * u;
    }
    if (f - pokeInRatio < pokeOutRatio)
        return (std::cos((f - pokeInRatio) / pokeOutRatio * std::numbers::pi_v<float>) + 1) * 0.5f;
    return 0;
}

std::optional<Vec2> TutorialHand_UI::pointInWorld() const {
    if (sceneTarget_) {
        // Without a canvas or a camera there is no point to give, and place then leaves the hand
        // where it was.
        if (!rootCanvas() || !Camera::main()) return std::nullopt;
        return KsUtility::worldToUISpace(sceneTarget_->worldPosition());
    }
    // The middle of the rectangle, wherever its pivot lies.
    const Node& pointed = anchor_ ? anchor_->node() : *target_;
    return pointed.toWorld(pointed.rect().center());
}

bool TutorialHand_UI::useTipOffset() const {
    return !anchor_ || anchor_->tipOnAnchor;
}

Vec2 TutorialHand_UI::baseOffset() const {
    Vec2 base = offset;
    if (anchor_) base += anchor_->offset;
    if (useTipOffset()) base += TipOffset * std::abs(node().scale().x);
    return base;
}

void TutorialHand_UI::place() {
    const std::optional<Vec2> world = pointInWorld();
    const Node* parent = node().parent();
    if (!world || !parent) return;
    const Vec2 point = parent->toLocal(*world);

    const Node* canvas = rootCanvas();
    // Unflipped, the hand stands to the right of the point, so past the middle of the canvas it is
    // turned to the left. On a canvas from x = 0 to 720, a point at 500 flips and one at exactly
    // 360 does not. An anchor's ForceRight leaves this false wherever the point lies.
    bool flipX = false;
    if (anchor_ && anchor_->flip != TutorialAnchor::FlipMode::Auto) {
        flipX = anchor_->flip == TutorialAnchor::FlipMode::ForceLeft;
    } else if (canvas) {
        const Rect area = canvas->rect();
        flipX = canvas->toLocal(*world).x > area.min.x + area.size().x * 0.5f;
    }

    const float poke = PokeAmount();
    Placement chosen = placementFor(point, flipX, false, poke);
    bool flipY = false;
    // The vertical mirror is tried only when the hand would leave the screen, and taken only when
    // it spills strictly less, so a tie keeps the hand upright.
    if (chosen.spill > 0) {
        const Placement mirrored = placementFor(point, flipX, true, poke);
        if (mirrored.spill < chosen.spill) chosen = mirrored, flipY = true;
    }
    mirror(flipX, flipY);

    // The node is first put on the point in world space, then moved in its parent's coordinates,
    // the space in which the shift was worked out.
    node().setWorldPosition(*world);
    node().setPosition(node().position() + chosen.shift);

    point_ = point, flipX_ = flipX, flipY_ = flipY;
    edge_ = edgeShift(point, flipX, flipY);
    if (caption) placeCaption(flipX, flipY);
}

// Beside the hand, on the side away from the fingertip, unless it would lie there on a text of the screen
// the hand points into, on the control itself or off the screen: then where, near the hand, it covers least.
void TutorialHand_UI::placeCaption(bool flipX, bool flipY) {
    // Read once, before the setters at the end overwrite them, so that each turn starts from the
    // layout's values and not from the last result.
    if (!captionPlace_) captionPlace_ = std::pair(caption->pivot(), caption->position());
    const auto [givenPivot, givenPlace] = *captionPlace_;
    // Turned as the hand is, then along `side`: below or above, ahead or behind, and how far.
    const auto placed = [&](Vec2 side, Vec2 reach) {
        // A negative side undoes the hand's own flip on that axis: with flipX true and side.x =
        // -1, x is false and the caption keeps the layout's side. When x is true, a pivot of 0.2
        // becomes 0.8 and the place changes sign.
        const bool x = flipX != (side.x < 0), y = flipY != (side.y < 0);
        const Vec2 pivot(x ? 1 - givenPivot.x : givenPivot.x, y ? 1 - givenPivot.y : givenPivot.y);
        return std::pair(pivot, givenPlace * reach * Vec2(x ? -1 : 1, y ? -1 : 1));
    };
    // The search walks the whole UI, so it runs once after each Show. The frames between reuse the
    // chosen side and reach, which also keeps the caption from jumping about.
    if (captionDue_) {
        captionDue_ = false;
        const auto* overlay = node().findInParents<PopupTutorialOverlay>();
        const Beneath under = beneath(overlay ? overlay->node() : node());
        const Node* canvas = rootCanvas();
        const std::optional<Rect> pointed = target_ ? std::optional(target_->worldRect()) : std::nullopt;
        // What it covers of texts and of the screen's edge first, then of the controls.
        std::optional<std::pair<float, float>> least;
        // Twelve candidates, tried nearest to the layout's place first. An earlier one wins a tie,
        // and one that covers nothing ends the search.
        for (const Vec2 reach : {Vec2(1), Vec2(1, 1.8f), Vec2(4, 0.4f)})
            for (const Vec2 side : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
                if (least == std::pair(0.f, 0.f)) break;
                const auto [pivot, place] = placed(side, reach);
                const Vec2 size = caption->size();
                const Rect box =
                    node().worldTransform().bounds({place - pivot * size, place + (Vec2(1) - pivot) * size});
                // Pairs compare by their first number and then by the second, so (0, 500) beats
                // (1, 0). The control pointed at adds its full overlap to the second number, while
                // each control beneath adds a quarter.
                std::pair<float, float> covered{0, pointed ? overlap(box, *pointed) : 0};
                for (const Rect& text : under.texts) covered.first += overlap(box, text);
                // Adds the area outside the canvas: a box of 100 by 40 with 3000 of its area
                // inside adds 1000.
                if (canvas) covered.first += box.size().x * box.size().y - overlap(box, canvas->worldRect());
                for (const Rect& control : under.controls) covered.second += overlap(box, control) / 4;
                if (!least || covered < *least) least = covered, captionSide_ = side, captionReach_ = reach;
            }
    }
    const auto [pivot, place] = placed(captionSide_, captionReach_);
    caption->setPivot(pivot);
    caption->setPosition(place);
}

TutorialHand_UI::Placement TutorialHand_UI::placementFor(Vec2 point, bool flipX, bool flipY,
                                                         float poke) const {
    Vec2 shift = baseOffset() + PokeDir() * pokeDistance * poke;
    // The whole offset is mirrored, poke included, before the edge shift is added, because
    // edgeShift has already turned its result for the same flips.
    if (flipX) shift.x = -shift.x;
    if (flipY) shift.y = -shift.y;
    shift += edgeShift(point, flipX, flipY);
    return {shift, screenSpill(point, shift)};
}

Vec2 TutorialHand_UI::edgeShift(Vec2 point, bool flipX, bool flipY) const {
    const Node* parent = node().parent();
    if (disableEdgeAvoid || !useTipOffset() || (anchor_ && anchor_->pinTipExactly) || !target_ || !parent)
        return Vec2(0);
    Bounds bounds;
    bounds.add(*target_, *parent);
    for (const Text* text : texts_)
        if (text && text->enabled() && text->node().activeInHierarchy()) bounds.add(text->node(), *parent);
    if (!bounds.box) return Vec2(0);

    // Points against the poke, from the control's point back toward the hand, with the flips
    // applied.
    const Vec2 d(flipX ? PokeDir().x : -PokeDir().x, flipY ? PokeDir().y : -PokeDir().y);
    std::optional<float> exit;
    // Finds where a ray from the point along `d` leaves the box, which is at the nearer of the two
    // axis crossings. From the centre of a box 200 wide and 100 high, x is crossed after about 146
    // and y after about 69, so t is 69 and the fingertip rests on the lower y edge.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-5f) continue;
        const float bound = d[axis] > 0 ? bounds.box->max[axis] : bounds.box->min[axis];
        const float t = (bound - point[axis]) / d[axis];
        exit = exit ? std::min(*exit, t) : t;
    }
    const float t = exit.value_or(0);
    // A point already on or past the edge gets no shift, and no padding either.
    if (t <= 0) return Vec2(0);
    // The cap applies before the padding, so the shift can be as long as MaxEdgeShift plus
    // edgePadding.
    return d * (std::min(t, MaxEdgeShift) + edgePadding);
}

float TutorialHand_UI::screenSpill(Vec2 point, Vec2 shift) const {
    const Node* parent = node().parent();
    const Node* canvas = rootCanvas();
    if (!parent || !canvas) return 0;
    Bounds screen;
    screen.add(*canvas, *parent);
    // The hand counts as a square around its shifted position, and what juts out past each side is
    // summed. At scale 1, a centre 30 from the right edge spills 49.5 - 30 = 19.5.
    const float half = VisualExtent * std::abs(node().scale().x);
    const Vec2 centre = point + shift;
    return std::max(0.f, screen.box->min.x - (centre.x - half)) +
           std::max(0.f, centre.x + half - screen.box->max.x) +
           std::max(0.f, screen.box->min.y - (centre.y - half)) +
           std::max(0.f, centre.y + half - screen.box->max.y);
}

void TutorialHand_UI::mirror(bool flipX, bool flipY) {
    if (!flipTarget_) return;
    const Vec2 scale = flipTarget_->scale();
    // Taking the absolute scale first makes the result depend on the flips alone, so repeating it
    // each frame does not turn the child back and forth.
    const Vec2 wanted(std::abs(scale.x) * (flipX ? -1 : 1), std::abs(scale.y) * (flipY ? -1 : 1));
    if (wanted != scale) flipTarget_->setScale(wanted);
}

Vec2 TutorialHand_UI::PokePoint() const {
    const Node* parent = node().parent();
    if (!parent) return node().worldPosition();
    // Takes the full poke distance, not the current PokeAmount, so the press test does not change
    // its answer during a cycle. TipOffset is left out because the step from the hand to its
    // fingertip cancels the one baseOffset added. Where baseOffset added none, the hand itself is
    // on the point and the next line makes that step.
    Vec2 reach = offset + (anchor_ ? anchor_->offset : Vec2(0)) + PokeDir() * pokeDistance;
    if (!useTipOffset()) reach -= TipOffset * std::abs(node().scale().x);
    if (flipX_) reach.x = -reach.x;
    if (flipY_) reach.y = -reach.y;
    // edge_ is added after the mirroring, as it was worked out for these flips already.
    return parent->toWorld(point_ + reach + edge_);
}

void TutorialArrow_UI::SetTargets(Node* from, Node* to) {
    target0 = from, target1 = to;
    // The old loop ends first, so two never move the node at once. On an inactive node none is
    // started here, and onEnable does it later.
    loop_.stop();
    if (node().activeInHierarchy() && target0 && target1) loop_ = start(run());
}

void TutorialArrow_UI::onEnable() {
    if (target0 && target1 && !loop_.running()) loop_ = start(run());
}

void TutorialArrow_UI::onDisable() {
    loop_.stop();
}

void TutorialArrow_UI::onLateUpdate() {
    // A target that goes only stops the loop, as it does with nothing over it.
    if (targetsValid() && !CanBeDragged(*target0, *target1)) node().setActive(false);
}

namespace {

// A press at the middle of the control reaches the screen that shows it, not a popup over it.
bool reachable(const Node& control) {
    const auto* screen = control.findInParents<UIBase>();
    const Node* pressed = Pointer::targetAt(control.toWorld(control.rect().center()));
    // The press need only land somewhere in the control's own screen, a looser test than the
    // hand's, which wants the control itself.
    return screen && pressed && pressed->isWithin(screen->node());
}

} // namespace

bool TutorialArrow_UI::CanBeDragged(const Node& from, const Node& to) {
    return from.activeInHierarchy() && to.activeInHierarchy() && reachable(from) && reachable(to);
}

bool TutorialArrow_UI::targetsValid() const {
    return target0 && target1 && target0->activeInHierarchy() && target1->activeInHierarchy();
}

Vec2 TutorialArrow_UI::placeOf(const Node& target) const {
    return target.worldPosition();
}

void TutorialArrow_UI::moveTo(Vec2 world) {
    node().setWorldPosition(world);
    if (node().parent()) node().setPosition(node().position() + offset);
}

// Press at the first, carry to the second, let go, and again.
Step TutorialArrow_UI::run() {
    while (targetsValid()) {
        moveTo(placeOf(*target0));
        node().setScale(1);
        co_await scaleTo(scaleSmall);

        // Either target can go while the coroutine waits, so both are checked again before they
        // are used.
        if (!targetsValid()) co_return;
        const Vec2 from = placeOf(*target0);
        for (float elapsed = 0; elapsed < moveDuration;) {
            co_await nextFrame();
            if (!targetsValid()) co_return;
            elapsed += Time::delta();
            // The start is fixed but the end is read anew each frame, so the arrow still arrives
            // at a second control that moves meanwhile.
            moveTo(lerp(from, placeOf(*target1), smoothstep(elapsed / moveDuration)));
        }

        co_await scaleTo(1);
        if (pauseAtTarget > 0) co_await seconds(pauseAtTarget);
    }
}

Step TutorialArrow_UI::scaleTo(float goal) {
    const float from = node().scale().x;
    for (float elapsed = 0; elapsed < scaleDuration;) {
        co_await nextFrame();
        elapsed += Time::delta();
        node().setScale(lerp(from, goal, smoothstep(elapsed / scaleDuration)));
    }
    // Reaches the goal even when scaleDuration is 0 and the loop never runs.
    node().setScale(goal);
}

PopupTutorialOverlay* PopupTutorialOverlay::Get() {
    return GameRoot::GetInstance() && UISystem::exists() ? ui().GetUI<PopupTutorialOverlay>() : nullptr;
}

void PopupTutorialOverlay::onCreate() {
    CommonUIBase::onCreate();
    if (const Ref<Node> panels = node().find("ManagedPanels"))
        if (auto* canvas = panels->get<Canvas>()) canvas->sortAt(UIOrder::TutorialOverlay);
}

void PopupTutorialOverlay::HideAll() {
    for (TutorialHand_UI* hand : {Hand_Challenge.get(), Hand_GunOpen.get(), Hand_GunBuy.get(),
                                  Hand_Rebirth.get(), Hand_UnitAdd.get()})
        if (hand) hand->Hide();
    // Switching the node off stops the loop through onDisable, while the targets stay, so
    // activating it again starts from the first control.
    if (ArrowMerge) ArrowMerge->node().setActive(false);
}

} // namespace qv
