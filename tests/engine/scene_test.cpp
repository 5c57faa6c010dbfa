/*
 * Runs the scene engine frame by frame and checks component hooks, move notifications, cached
 * placements, coroutine steps, tweens and layout loading. Most tests build a small tree from
 * layout text, act on it, advance it with frames() and then look at what happened. Probe reports
 * its hooks into one shared string, which takeTrace() reads and empties, while MoveListener counts
 * moves. Destroyed nodes last until the end of the frame, so tests call frames() before they
 * expect handles to be empty.
 */
#include "engine/motion/tween.h"
#include "game/tables/tables.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

#include <random>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// It lives outside the fixture, so what one test leaves in it is still there for the next. Tests
// that compare the whole text call takeTrace() first.
std::string trace;

// Writes "name.hook " for each hook, after which it runs whatever a test has put in `on`.
class Probe : public Component {
public:
    std::map<std::string, Callback> on;
    int number = 0;
    Ref<Node> other;
    std::vector<Ref<Probe>> probes;
    FIELDS(number, other, probes)

private:
    void note(const std::string& hook) {
        // The text is written before the callback runs, so hooks that the callback sets off come
        // later in the trace, as in "a.enable a.disable ".
        trace += node().name() + '.' + hook + ' ';
        if (on.contains(hook)) runOnce(on[hook]);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFixedStep() override { note("fixed"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onEndOfFrame() override { note("end"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};
REGISTER_COMPONENT(Probe)

// Counts the moves that reach it.
class MoveListener : public Component {
public:
    // The HearsMoves argument is what sets this apart from a plain Component, which is not told of
    // moves.
    MoveListener() : Component(HearsMoves()) {}
    int heard = 0;
    // Run at the next move heard.
    Callback then;

private:
    void onMoved() override {
        ++heard;
        runOnce(then);
    }
};

// A node's world transform and size worked out from the root with nothing cached.
struct Placement {
    Affine world;
    Vec2 size;
};

// Recurses up to the root, then places each node in its parent's rectangle, which is laid out
// around the parent's pivot: a size of (100, 50) with pivot (0.5, 0.5) spans (-50, -25) to (50,
// 25). Size grows with the anchor spread: sizeDelta (10, 0) with anchors from 0 to 1 gives (110,
// 50), while equal anchors give sizeDelta alone.
Placement placeAfresh(const Node& node) {
    const Node* parent = node.parent();
    if (!parent) return {Affine::from(node.position(), node.rotation(), node.scale()), node.sizeDelta()};
    const Placement outer = placeAfresh(*parent);
    const Vec2 anchor = node.anchorMin() + (node.anchorMax() - node.anchorMin()) * node.pivot();
    const Rect outerRect{-parent->pivot() * outer.size, (Vec2(1) - parent->pivot()) * outer.size};
    return {outer.world * Affine::from(outerRect.at(anchor) + node.position(), node.rotation(), node.scale()),
            node.sizeDelta() + outer.size * (node.anchorMax() - node.anchorMin())};
}

// To the bit, for the node and every node below it.
void expectPlacedAfresh(const Node& node) {
    // The comparison has no tolerance, so placeAfresh must round just as the engine does.
    // Reordering its arithmetic can fail the test even where the formula stays equivalent.
    const Placement fresh = placeAfresh(node);
    const Affine& cached = node.worldTransform();
    const auto bits = [](const Affine& a, Vec2 size) {
        return std::vector<float>{a.xAxis.x,  a.xAxis.y,  a.yAxis.x, a.yAxis.y,
                                  a.origin.x, a.origin.y, size.x,    size.y};
    };
    EXPECT_EQ(bits(cached, node.size()), bits(fresh.world, fresh.size)) << node.path();
    for (int i = 0; i < node.childCount(); ++i) expectPlacedAfresh(node.child(i));
}

class SceneTest : public EngineTest {
protected:
    static std::string takeTrace() { return std::exchange(trace, {}); }
    static Component& host() { return build("<Node name='Host'/>").add<Component>(); }
};

TEST_F(SceneTest, HooksFollowActivationAndDestructionWaitsForTheFrameEnd) {
    takeTrace();
    Ref<Node> a = &build("<Probe name='a'><Probe name='b'/><Probe name='c' active='false'/></Probe>");
    const Ref<Probe> b = a->find("b")->get<Probe>(), c = a->find("c")->get<Probe>();
    // All create hooks come before the first enable hook, and the inactive c gets neither. The
    // start hooks wait for the first frame.
    EXPECT_EQ(takeTrace(), "a.create b.create a.enable b.enable ");
    a->setActive(false);
    a->setActive(true);
    EXPECT_EQ(takeTrace(), "a.disable b.disable a.enable b.enable ");

    // The node is destroyed in the middle of a frame, yet its late and end hooks still run, and
    // the handles are still filled at "end". Disable and destroy follow, parent before child.
    b->on["update"] = [&] { a->destroy(); };
    b->on["end"] = [&] { EXPECT_TRUE(a && c); };
    frames();
    // Only the two ends of the trace are fixed, which leaves room between them for however many
    // fixed steps the frame takes.
    EXPECT_THAT(takeTrace(), testing::AllOf(testing::StartsWith("a.start b.start "),
                                            testing::EndsWith("a.update b.update a.late b.late a.end b.end "
                                                              "a.disable b.disable a.destroy b.destroy ")));
    EXPECT_FALSE(a || b || c);
    EXPECT_THROW(a->name(), Error);
}

// Among many components, those that listen hear each move of the node or of a parent, the others are left
// alone, and one added later hears the moves after it.
TEST_F(SceneTest, MovesReachTheirListenersAmongManyComponents) {
    Node& parent = build("<Node name='Parent'><Node name='Child'/></Node>");
    Node& child = *parent.find("Child");
    std::vector<MoveListener*> listeners;
    for (int i = 0; i < 40; ++i) {
        if (i == 2 || i == 31 || i == 39)
            listeners.push_back(&child.add<MoveListener>());
        else
            child.add<Component>();
    }
    const auto move = [&](Node& node, float x) {
        node.setPosition({x, 0});
        // Reading the world position after each move also brings the cached transform up to date,
        // so the next move starts from a fresh cache.
        EXPECT_EQ(child.worldPosition().x, parent.position().x + child.position().x);
    };
    child.worldPosition();
    move(child, 1);
    move(parent, 2);
    move(parent, 2);
    listeners.push_back(&child.add<MoveListener>());
    move(child, 3);
    // The first three hear all four moves, including the second move of the parent to the same x =
    // 2, since setting a position counts even when the value stays. The fourth was added before
    // the last move and hears that one alone.
    for (size_t i = 0; i < listeners.size(); ++i) EXPECT_EQ(listeners[i]->heard, i < 3 ? 4 : 1) << i;
}

// Among many children, a move of the parent reaches those with listeners, as siblings go and are reordered.
TEST_F(SceneTest, MovesReachTheirListenersAmongManyChildren) {
    Node& parent = build("<Node name='Parent'/>");
    Node& elsewhere = build("<Node name='Elsewhere'/>");
    std::vector<Node*> children;
    std::map<Node*, MoveListener*> listeners;
    for (int i = 0; i < 40; ++i) {
        children.push_back(&parent.addChild(fmt::format("c{}", i)));
        if (i == 2 || i == 14 || i == 16 || i == 31 || i == 39)
            listeners[children.back()] = &children.back()->add<MoveListener>();
    }
    // Resets the counts, moves the parent once and expects 1 from the listeners named and 0 from
    // the rest. The numbers are indices into `children`, in order of creation, and do not follow
    // later changes of sibling order.
    const auto expectHeard = [&](const std::set<int>& hearing) {
        for (auto& [node, listener] : listeners) listener->heard = 0;
        parent.setPosition(parent.position() + Vec2(1, 0));
        for (int i = 0; i < 40; ++i) {
            if (listeners.contains(children[i])) {
                EXPECT_EQ(listeners[children[i]]->heard, hearing.contains(i)) << i;
            }
        }
    };
    expectHeard({2, 14, 16, 31, 39});
    // Taking out the first child shifts the sibling index of all the others, so a record of
    // listeners kept by index has to shift with them.
    children[0]->setParent(elsewhere);
    children[16]->setParent(elsewhere);
    expectHeard({2, 14, 31, 39});
    children[31]->setSiblingIndex(0);
    // This child already has that parent. Setting it again must not cost it its listener.
    children[2]->setParent(parent);
    expectHeard({2, 14, 31, 39});
    children[14]->destroy();
    // The destruction is carried out in this call. The entry must then leave the map before
    // expectHeard runs, as that writes to every listener in it.
    frames();
    // Its listener went with it.
    listeners.erase(children[14]);
    expectHeard({2, 31, 39});
    children[16]->setParent(parent);
    expectHeard({2, 16, 31, 39});
}

// Random changes to a tree, with reads in between: every read gives what a computation from the root
// gives, and each change reaches exactly the listeners on the node changed and below it.
TEST_F(SceneTest, CachedPlacementsMatchFreshOnesAndChangesReachTheListenersBelow) {
    // The fixed seed makes a failing step come up again on the next run with the same standard
    // library.
    std::mt19937 random(24);
    const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
    // Gives -2 to 2 in steps of 0.5. Zero is among them, so a scale may flatten a node and
    // everything below it.
    const auto number = [&] { return static_cast<float>(pick(9) - 4) * 0.5f; };
    Node& top = build("<Node name='Top'/>");
    std::vector<Ref<Node>> nodes{&top};
    std::vector<Ref<MoveListener>> listeners;
    // More children than a mask has bits, so that some share the last.
    for (int i = 0; i < 36; ++i) nodes.emplace_back(&top.addChild(fmt::format("c{}", i)));
    for (int i = 0; i < 8; ++i)
        nodes.emplace_back(&nodes[pick(std::ssize(nodes))]->addChild(fmt::format("n{}", i)));
    for (int step = 0; step < 4000; ++step) {
        std::erase_if(nodes, [](const Ref<Node>& node) { return !node; });
        std::erase_if(listeners, [](const Ref<MoveListener>& listener) { return !listener; });
        std::vector<int> before;
        // Entry i belongs to listener i, so this list is made after the empty handles are erased.
        for (const auto& listener : listeners) before.push_back(listener->heard);
        Node& node = *nodes[pick(std::ssize(nodes))];
        // The node whose listeners, and those below it, must hear this step. Null means that
        // nobody may hear anything.
        const Node* changed = &node;
        // Three of the sixteen values fall to the default, which reads the tree. Several changes
        // can therefore pile up on stale caches before a read.
        switch (pick(16)) {
        case 0: node.setPosition({number(), number()}); break;
        case 1: node.setRotation(static_cast<float>(pick(24) * 15)); break;
        case 2: node.setScale({number(), number()}); break;
        // These three change nothing when the value stays.
        case 3: {
            // The minimum is 0, 0.25 or 0.5 and the maximum 0.5, 0.75 or 1, so the anchors never
            // cross. The comparison has to come before setAnchors, after which the values would be
            // equal anyway.
            const Vec2 min(0.25f * pick(3), 0.25f * pick(3)),
                max(0.5f + 0.25f * pick(3), 0.5f + 0.25f * pick(3));
            if (min == node.anchorMin() && max == node.anchorMax()) changed = nullptr;
            node.setAnchors(min, max);
            break;
        }
        case 4: {
            const Vec2 pivot(0.5f * pick(3), 0.5f * pick(3));
            if (pivot == node.pivot()) changed = nullptr;
            node.setPivot(pivot);
            break;
        }
        case 5: {
            const Vec2 size(number() * 10, number() * 10);
            if (size == node.sizeDelta()) changed = nullptr;
            node.setSizeDelta(size);
            break;
        }
        case 6: {
            Node& parent = *nodes[pick(std::ssize(nodes))];
            // A node cannot go below itself or its own descendants, as that would close a loop.
            // Setting the parent it already has still counts as a change.
            if (&node == &top || parent.isWithin(node))
                changed = nullptr;
            else
                node.setParent(parent);
            break;
        }
        case 7:
            if (&node != &top) node.setSiblingIndex(pick(node.parent()->childCount()));
            changed = nullptr;
            break;
        case 8:
            nodes.emplace_back(&node.addChild(fmt::format("n{}", step)));
            changed = nullptr;
            break;
        case 9:
            listeners.emplace_back(&node.add<MoveListener>());
            // Keeps `before` as long as `listeners`, since the check after the switch indexes
            // both.
            before.push_back(0);
            changed = nullptr;
            break;
        case 10:
            node.setActive(!node.activeSelf());
            changed = nullptr;
            break;
        case 11:
            // Destruction takes the whole subtree, so it happens in only a quarter of these draws
            // and the tree can keep growing. Top stays, which means `nodes` is never empty.
            if (&node != &top && pick(4) == 0) {
                node.destroy();
                frames();
            }
            changed = nullptr;
            break;
        case 12: {
            const Vec2 target(number(), number());
            node.setWorldPosition(target);
            // Wherever the parent's transform can be undone, the node lands there (to the rounding of its
            // inverse), however the parent got where it is.
            const Affine outer = placeAfresh(*node.parent()).world;
            // The determinant is near zero when some scale above has flattened the plane. A parent
            // scaled (2, 0) gives 0, and no local position could then reach the target, so the
            // landing check is skipped. The listeners must hear the change all the same.
            const float determinant = std::abs(outer.xAxis.x * outer.yAxis.y - outer.xAxis.y * outer.yAxis.x),
                        stretch = std::max(length(outer.xAxis), length(outer.yAxis));
            if (determinant > 1e-3f) {
                // The allowance grows with the distance of the parent's origin and with uneven
                // stretching. An unrotated parent at the origin scaled (2, 0.5) has determinant 1
                // and stretch 2, which gives 1e-5 * 4 = 4e-5.
                const float rounding = 1e-5f * (1 + length(outer.origin)) * stretch * stretch / determinant;
                ASSERT_LT(length(placeAfresh(node).world.origin - target), rounding) << "step " << step;
            }
            break;
        }
        default:
            expectPlacedAfresh(node);
            changed = nullptr;
            break;
        }
        for (size_t i = 0; i < listeners.size(); ++i) {
            if (!listeners[i]) continue;
            // Activity plays no part here: listeners on inactive nodes must hear changes too. Any
            // rise in the count will do, as a change may be heard more than once.
            const bool below = changed && listeners[i]->node().isWithin(*changed);
            ASSERT_EQ(listeners[i]->heard > before[i], below)
                << "step " << step << ", " << listeners[i]->node().path();
        }
    }
    expectPlacedAfresh(top);
    // These two guard the test itself, which would prove little if the tree had withered on the
    // way.
    EXPECT_GT(listeners.size(), 10u);
    EXPECT_GT(nodes.size(), 60u);
}

// What a listener may do when it hears a move: add a listener, on its own node or another, which hears the
// moves after it; and destroy a node, which goes at the end of the frame, its listeners with it.
TEST_F(SceneTest, AListenerMayAddListenersAndDestroyNodes) {
    Node& top = build("<Node name='Top'><Node name='A'><Node name='B'/></Node><Node name='C'/></Node>");
    Node &a = *top.find("A"), &b = *top.find("B"), &c = *top.find("C");
    auto& first = b.add<MoveListener>();
    MoveListener* added[2] = {};
    first.then = [&] {
        added[0] = &b.add<MoveListener>();
        added[1] = &c.add<MoveListener>();
    };
    a.setPosition({1, 0});
    // The listeners added during the first move missed it, even the one on B, where that move was
    // just being delivered. This move is the first they hear.
    top.setPosition({0, 1});
    EXPECT_EQ(first.heard, 2);
    EXPECT_EQ(added[0]->heard, 1);
    EXPECT_EQ(added[1]->heard, 1);

    const Ref<MoveListener> doomed = added[0];
    first.then = [&] { a.destroy(); };
    // The callback destroys A during this move, but A stays in the tree until the frame ends, so
    // the listener on B hears this move and the next: 1 + 2 = 3.
    top.setPosition({0, 2});
    top.setPosition({0, 3});
    EXPECT_EQ(doomed->heard, 3);
    expectPlacedAfresh(top);
    frames();
    EXPECT_FALSE(doomed);
    top.setPosition({0, 4});
    EXPECT_EQ(added[1]->heard, 4);
    expectPlacedAfresh(top);
}

TEST_F(SceneTest, NoDestructorCanReachANodeThatIsBeingTornDown) {
    struct Watcher : Component {
        Ref<Node> watched;
        // The watched node is the parent of the one holding this component. Its handle must be
        // empty before any component below it is destructed.
        ~Watcher() override { EXPECT_FALSE(watched); }
    };
    Node& a = build("<Node name='a'><Node name='b'><Node name='c'/></Node></Node>");
    a.find("c")->add<Watcher>().watched = a.find("b");
    a.destroy();
    frames();
    EXPECT_EQ(Scene::root().childCount(), 0);
}

TEST_F(SceneTest, AHookMayUndoTheActivationThatCalledIt) {
    // Built this way the tree is still asleep: its create hooks come only with setActive(true)
    // below, so the callback can be put in place before the first enable.
    Node& a = Blueprint::compile("<Probe name='a'><Probe name='b'/></Probe>", "").build(Scene::root());
    a.require<Probe>().on["enable"] = [&] { a.setActive(false); };
    takeTrace();
    a.setActive(true);
    frames();
    // The activation stops at a: b has been created but is never enabled, and the following frames
    // bring no start or update.
    EXPECT_EQ(takeTrace(), "a.create b.create a.enable a.disable ");
}

TEST_F(SceneTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Node& a = build("<Probe name='a'><Probe name='b'/></Probe>");
    a.require<Probe>().on["update"] = [] { fail("boom"); };
    frames();
    EXPECT_THAT(takeTrace(), HasSubstr("a.update b.update"));
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre("a: boom"));
}

TEST_F(SceneTest, FixedStepsFollowScaledTimeAndALongFrameIsCapped) {
    build("<Probe name='a'/>");
    // Of the hook names only "fixed" contains an x, so counting that letter counts the fixed
    // steps, provided no node name has one. Each call empties the trace, so the second count
    // starts from zero.
    const auto fixedSteps = [] { return std::ranges::count(takeTrace(), 'x'); };
    Time::setScale(0.5f);
    frames(120);
    // 120 frames of a sixtieth of a second make 2 seconds, or 1 second at half scale, which holds
    // 50 fixed steps of 0.02.
    EXPECT_NEAR(fixedSteps(), 50, 1);
    Time::setScale(1);
    Application::runFrame(3600);
    EXPECT_NEAR(fixedSteps(), Time::maxDelta / Time::fixedDelta, 1);
}

TEST_F(SceneTest, LoadingASceneKeepsOnlyLastingNodes) {
    const Ref<Node> passing = &build("<Node name='a'/>"), lasting = &build("<Node name='b'/>");
    lasting->setParent(Scene::lastingRoot());
    Scene::load("UI/LocalSheet");
    frames();
    EXPECT_FALSE(passing);
    EXPECT_TRUE(lasting && lasting->activeInHierarchy());
}

// The handle of a scene's one component of a kind goes with it, so that the next scene's is not confused with
// a destroyed one.
TEST_F(SceneTest, ASingleIsForgottenWithItsSceneAndKeptApartFromOtherKinds) {
    Component& first = host();
    Scene::setSingle(&first);
    Probe& other = build("<Probe name='p'/>").require<Probe>();
    Scene::setSingle(&other);
    // Probe derives from Component and was set later, yet it must not answer for Component: each
    // kind is kept under its exact type.
    EXPECT_EQ(Scene::single<Component>(), &first);
    EXPECT_EQ(Scene::single<Probe>(), &other);
    Scene::load("UI/LocalSheet");
    frames();
    EXPECT_EQ(Scene::single<Component>(), nullptr);
    EXPECT_EQ(Scene::single<Probe>(), nullptr);
    EXPECT_EQ(Scene::single<MoveListener>(), nullptr);
}

// Counts once as soon as it is started, then after every wait, without end. The counter is held by
// reference and has to outlive the step.
Step count(int& counter, double interval) {
    for (;; co_await seconds(interval)) ++counter;
}

Step run(Callback before, Callback after) {
    const auto frameLocal = std::make_shared<int>();
    co_await nextFrame();
    before();
    // Touches the coroutine's own storage after `before` may have ended the step. That storage
    // must therefore survive until the turn is over.
    ++*frameLocal;
    co_await nextFrame();
    after();
}

Step nest(Step inner, Callback after) {
    co_await inner;
    after();
}

TEST_F(SceneTest, StepsRunAtOnceAndWaitOnTheirOwnTimeBase) {
    Component& owner = host();
    int everyFrame = 0, everyTenth = 0, real = 0;
    owner.start(count(everyFrame, 0));
    owner.start(count(everyTenth, 0.1f));
    EXPECT_EQ(everyFrame, 1);
    frames(12);
    EXPECT_EQ(everyFrame, 13);
    EXPECT_EQ(everyTenth, 3);

    // With time stopped, an interval of 0 still passes every frame, taking 13 to 25, while the
    // scaled tenth never elapses. The real-time wait of 0.1 runs out within the 12 frames.
    Time::setScale(0);
    owner.afterReal(0.1, [&] { ++real; });
    frames(12);
    EXPECT_EQ(everyFrame, 25);
    EXPECT_EQ(everyTenth, 3);
    EXPECT_EQ(real, 1);
}

TEST_F(SceneTest, AStepEndedFromWithinFinishesItsTurnAndNeverResumes) {
    const std::vector<std::function<void(Component&, StepHandle&)>> endings{
        [](Component&, StepHandle& self) { self.stop(); },
        [](Component& owner, StepHandle&) { owner.node().destroy(); },
        [](Component& owner, StepHandle& self) { owner.restart(self, run([] {}, [] {})); },
        [](Component& owner, StepHandle&) {
            owner.node().setActive(false);
            owner.node().setActive(true);
        },
    };
    for (const auto& end : endings) {
        Component& owner = host();
        StepHandle self;
        const auto resumed = [] { ADD_FAILURE() << "resumed"; };
        // A started step runs at once up to its first wait. Since run() waits a frame before
        // calling `before`, `self` is already assigned when the ending uses it.
        self = owner.start(nest(run([&] { end(owner, self); }, resumed), resumed));
        frames(5);
        EXPECT_FALSE(self.running());
    }
}

TEST_F(SceneTest, AnExceptionEndsItsStepAlone) {
    Component& owner = host();
    int counter = 0;
    owner.start(nest(run([] { fail("boom"); }, [] {}), [] { ADD_FAILURE() << "resumed"; }));
    owner.start(count(counter, 0));
    frames(3);
    // One count at the start and one for each of three frames. The failure reaches neither the
    // other step nor the code after the inner wait, and is logged once.
    EXPECT_EQ(counter, 4);
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre("step: boom"));
}

TEST_F(SceneTest, TweensReadTheirStartLateAndDieWithTheirTarget) {
    Node& node = host().node();
    int completions = 0;
    sequence(node)
        .append(tweenPosition(node, {10, 0}, 0.5f).ease(Ease::Linear))
        .append(tweenPosition(node, {10, 20}, 0.5f).ease(Ease::Linear))
        .join(tweenScale(node, 3, 0.5f))
        .onComplete([&] { ++completions; });
    // The tween exists already but has not begun, so it starts from x = 4. After 15 frames, half
    // of its 0.5 seconds, x is 4 + 6 / 2 = 7, where a start read at creation would have given 5.
    node.setPosition({4, 0});
    frames(15);
    EXPECT_NEAR(node.position().x, 7, 1e-3);
    frames(30);
    EXPECT_NEAR(distance(node.position(), {10, 10}), 0, 1e-3);
    // Jumps to the end values and calls onComplete. The 30 frames after it show that the sequence
    // does not complete a second time.
    completeTweens(node);
    frames(30);
    EXPECT_EQ(node.position(), Vec2(10, 20));
    EXPECT_EQ(node.scale(), Vec2(3));
    EXPECT_EQ(completions, 1);

    const Tween doomed = tweenScale(node, 1, 0.1f).onComplete([&] { ++completions; });
    node.destroy();
    frames(30);
    EXPECT_FALSE(doomed.active());
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTest, YoyosAndPunchesEndWhereTheyBegan) {
    Node& node = host().node();
    Time::setScale(0);
    sequence(node)
        .append(tweenPosition(node, {10, 0}, 0.25f))
        .append(tweenPosition(node, {10, 10}, 0.25f))
        .loops(2, Loop::Yoyo)
        .unscaled();
    punchScale(node, Vec2(0.5f), 0.5f).unscaled();
    frames(5);
    EXPECT_NE(node.scale(), Vec2(1));
    // 30 frames in all make 0.5 seconds, the end of the first pass, where the yoyo turns round at
    // (10, 10).
    frames(25);
    EXPECT_NEAR(distance(node.position(), {10, 10}), 0, 1e-3);
    // One frame more than the second pass needs, so that rounding in the summed time cannot leave
    // it short of the end. The final values are compared exactly.
    frames(31);
    EXPECT_EQ(node.position(), Vec2(0));
    EXPECT_EQ(node.scale(), Vec2(1));
}

TEST_F(SceneTest, LayoutsBindFieldsToTheNearestNodes) {
    Node& root = build(R"(<Probe name="Root" probes="Item*">
                            <Repeat count="2"><Probe name="Item$i" number="$n" other="Mark"><Node name="Mark"/></Probe></Repeat>
                          </Probe>)");
    const auto& probes = root.require<Probe>().probes;
    ASSERT_EQ(probes.size(), 2u);
    // `$i` counts from 0 and `$n` from 1, so the second item is Item1 with number 2. Both items
    // hold a node called Mark, and each binds to its own.
    EXPECT_EQ(probes[1]->number, 2);
    EXPECT_EQ(probes[1]->other->path(), "Root/Item1/Mark");
}

TEST_F(SceneTest, AFaultyLayoutNamesItsLineAndLeavesNothingBehind) {
    Tables::Create();
    const std::pair<const char*, const char*> cases[]{
        {"<Prob name='x'/>", "unknown component 'Prob'"},
        {"<Probe numbr='1'/>", "no field 'numbr'"},
        {"<Probe number='one'/>", "'one' is not a whole number"},
        {"<Probe other='Nobody'/>", "no node named 'Nobody'"},
        {"<Button clicked='fly'/>", "unknown handler 'fly'"},
        {"<Icon sprite='no_such_sprite'/>", "no_such_sprite"},
        {"<Label key='No_Such_Key'/>", "No_Such_Key"},
        {"<Text style='loud'/>", "unknown style 'loud'"},
        {"<Node anchor='middle'/>", "'middle' is not an anchor"},
    };
    for (const auto& [element, message] : cases)
        EXPECT_THAT(
            [&] { build(fmt::format("<Node name='Root'>\n{}\n</Node>", element)); },
            testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("test.xml:2: "), HasSubstr(message))));
    // Lets pending destruction finish, after which not even the Root node around the faulty
    // element may remain.
    frames();
    EXPECT_EQ(Scene::root().childCount(), 0);
}

} // namespace
} // namespace qv
