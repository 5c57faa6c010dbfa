/*
 * Exercises pooled creation, sprite lookup by atlas, timed destruction and transform tweens on a
 * live scene. The tests share a parent node, where created objects are counted, and a host
 * component, which runs the preloader's group loading. A pool serves objects only once it is
 * loaded or initialised, so requests made earlier are expected to throw. Destroyed nodes are
 * counted only after some frames have run.
 */
#include "engine/ui/canvas.h"
#include "game/boot/atlas_manager.h"
#include "game/boot/destroy.h"
#include "game/boot/preloader.h"
#include "game/boot/utility/object_pools.h"
#include "game/boot/utility/transform_tween_handler.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

class SceneHelpersTest : public EngineTest {
protected:
    // Any layout with a Canvas on its root serves.
    static constexpr char label[] = "UI/Loading/CatArt";

    void load(Preloader& preloader, PreloadGroup group) { host.start(preloader.LoadGroupAsync(group)); }

    Node& parent = Scene::root().addChild("Parent");
    Component& host = parent.add<Component>();
};

TEST_F(SceneHelpersTest, ThePreloaderRecyclesAPooledKindOnce) {
    Preloader preloader;
    preloader.Init({{label, true, PreloadGroup::Global, &typeid(Canvas)}});
    const auto get = [&] { return &preloader.Instantiate<Canvas>(&parent); };
    EXPECT_THAT(get, ThrowsMessage<Error>(StartsWith("no pool for UI/Loading/CatArt (type:Canvas)")));
    load(preloader, PreloadGroup::Global);

    const Ref<Canvas> first = &preloader.Instantiate<Canvas>(nullptr);
    preloader.Destroy(*first);
    // Returning the same object twice must queue it once. With two entries, the next two requests
    // would both hand out this Canvas, which the inequality further down rules out.
    preloader.Destroy(*first);
    EXPECT_FALSE(first->live());
    EXPECT_EQ(get(), first);
    EXPECT_TRUE(first->live() && first->node().parent() == &parent);
    const Ref<Canvas> second = get();
    EXPECT_NE(second.get(), first.get());

    // The object's node is destroyed while it waits in the pool, so the next request has to pass
    // over the dead entry and still give a live Canvas.
    preloader.Destroy(*first);
    first->node().destroy();
    frames();
    EXPECT_TRUE(get()->live());

    // Unloading also removes objects that are still handed out under the parent, such as the
    // second one.
    preloader.UnloadGroup(PreloadGroup::Global);
    frames();
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(SceneHelpersTest, ThePreloaderRefusesWhatItCannotMake) {
    Preloader preloader;
    // Destroy stands under two labels, so a request by type alone is ambiguous. The second label
    // yields no pool when its group loads, and the first one's prefab carries no Destroy, which
    // gives the last two messages.
    preloader.Init({{label, false, PreloadGroup::Global, &typeid(Destroy)},
                    {"No/Such", false, PreloadGroup::Essential, &typeid(Destroy)}});
    load(preloader, PreloadGroup::Essential);
    load(preloader, PreloadGroup::Global);

    const std::pair<Callback, const char*> cases[] = {
        {[&] { preloader.Instantiate<Destroy>(&parent); }, "Destroy has multiple attributes"},
        {[&] { preloader.Instantiate<Canvas>(&parent); }, "Canvas doesn't have AssetPath attribute"},
        {[&] { preloader.Instantiate<Destroy>("No/Such", &parent); }, "no pool for No/Such"},
        {[&] { preloader.Instantiate<Destroy>(label, &parent); }, "UI/Loading/CatArt doesn't have Destroy"},
    };
    for (const auto& [request, message] : cases)
        EXPECT_THAT(request, ThrowsMessage<Error>(StartsWith(message)));
}

TEST_F(SceneHelpersTest, PoolsHandOutTheOldestAndClearWhatTheyOwn) {
    ObjectPool<Canvas> pool;
    pool.Init(Prefab{label}, &parent, 0);
    Canvas &first = pool.Get(), &second = pool.Get();
    pool.Return(second);
    pool.Return(first);
    // The object returned first comes out first. It is in use again when the pool is cleared, and
    // is destroyed all the same.
    EXPECT_EQ(&pool.Get(), &second);
    pool.Clear();

    AddressedAssetPool<Canvas> addressed;
    EXPECT_THROW(addressed.Get(), Error);
    addressed.Init(label);
    // This pool destroys only what was returned to it: the kept object outlives Clear.
    const Ref<Canvas> kept = &addressed.Get(), returned = &addressed.Get();
    addressed.Return(*returned);
    addressed.Clear();
    frames();
    EXPECT_EQ(parent.childCount(), 0);
    EXPECT_TRUE(kept && !returned);
}

TEST_F(SceneHelpersTest, AnAtlasGivesSpritesOnlyWhileItIsLoaded) {
    AtlasManager& atlases = AtlasManager::Instance();
    EXPECT_FALSE(AtlasManager::GetSprite(Atlas::Atlas_UI_Common, "logo"));
    atlases.ignoreAtlas = {Atlas::Atlas_InGame};
    atlases.LoadAllAtlas();
    EXPECT_TRUE(AtlasManager::GetSprite(Atlas::Atlas_UI_Common, "logo"));
    EXPECT_FALSE(AtlasManager::GetSprite(Atlas::Atlas_InGame, "logo"));
    EXPECT_EQ(&AtlasManager::Instance(), &atlases);
}

TEST_F(SceneHelpersTest, DestroyCountsRealTimeAndStartsOver) {
    Time::setScale(0);
    auto& timed = build("<Destroy name='Timed' Destroy_Time='1' Unscaled='true'/>").require<Destroy>();
    frames(40);
    // The countdown restarts here: the object survives 90 frames after it was built, but not 65
    // frames after this call.
    timed.Active();
    frames(50);
    EXPECT_TRUE(timed.live());
    frames(15);
    EXPECT_FALSE(timed.live());
}

TEST_F(SceneHelpersTest, TweenChannelsStopAlone) {
    TransformTweenHandler handler;
    handler.SetTargetTransform(&parent);
    bool completed = false;
    handler.TweenLocalMove({10, 0}, 1);
    handler.TweenScale(2, 1).onComplete([&] { completed = true; });
    // The turn takes the short way round: 350 - 360 = -10 degrees.
    handler.TweenRotate(350, 1);
    frames(30);
    handler.RewindPosition();
    // Completing a channel jumps to its end value without calling onComplete, even in the frames
    // that follow.
    handler.CompleteScale();
    frames(40);

    EXPECT_EQ(parent.position(), Vec2(0));
    EXPECT_EQ(parent.scale(), Vec2(2));
    EXPECT_FLOAT_EQ(parent.rotation(), -10);
    EXPECT_FALSE(completed);
}

} // namespace
} // namespace qv
