#include "engine/physics/collider.h"
#include "game/battle/enemy.h"
#include "support/engine_test.h"

namespace qv {
namespace {

class EnemyLinkTest : public EngineTest {
protected:
    static Enemy& enemy(std::string name) { return Scene::root().addChild(std::move(name)).add<Enemy>(); }

    static CircleCollider& zone(std::string name) {
        return Scene::root().addChild(std::move(name)).add<CircleCollider>();
    }
};

TEST_F(EnemyLinkTest, AColliderLeadsToTheFirstLinkOnItsNodeAddedAtAnyTime) {
    Enemy &first = enemy("First"), &second = enemy("Second");
    CircleCollider& hit = zone("Zone");
    EXPECT_EQ(EnemyColl::enemyOf(hit), nullptr);
    EXPECT_EQ(EnemyColl::on(hit.node()), nullptr);

    auto& link = hit.node().add<EnemyColl>();
    link.enemyScript = &first;
    EXPECT_EQ(EnemyColl::enemyOf(hit), &first);
    hit.node().add<EnemyColl>().enemyScript = &second;
    EXPECT_EQ(EnemyColl::on(hit.node()), &link);
    EXPECT_EQ(EnemyColl::enemyOf(hit), &first);
    // The link itself is read on every look-up.
    link.enemyScript = &second;
    EXPECT_EQ(EnemyColl::enemyOf(hit), &second);
    link.enemyScript = nullptr;
    EXPECT_EQ(EnemyColl::enemyOf(hit), nullptr);
}

TEST_F(EnemyLinkTest, ANodeInThePlaceOfADestroyedOneHasNoneOfItsLinks) {
    Enemy& target = enemy("Target");
    CircleCollider& hit = zone("Zone");
    hit.node().add<EnemyColl>().enemyScript = &target;
    ASSERT_EQ(EnemyColl::enemyOf(hit), &target);
    const Node* gone = &hit.node();
    hit.node().destroy();
    frames();

    // New nodes soon take the freed memory of the old one, unless a checker holds freed memory back.
    bool reused = false;
    for (int i = 0; i < 50 && !reused; ++i) {
        CircleCollider& other = zone("Other");
        reused = &other.node() == gone;
        EXPECT_EQ(EnemyColl::on(other.node()), nullptr);
        EXPECT_EQ(EnemyColl::enemyOf(other), nullptr);
    }
    if (!reused) GTEST_SKIP() << "no new node took the old one's memory";
}

} // namespace
} // namespace qv
