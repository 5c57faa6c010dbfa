#include "engine/physics/collider.h"
#include "game/battle/enemy.h"
#include "support/engine_test.h"

#include <algorithm>
#include <random>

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
    std::vector<const Node*> gone;
    for (int i = 0; i < 200; ++i) {
        CircleCollider& hit = zone("Zone");
        hit.node().add<EnemyColl>().enemyScript = &target;
        ASSERT_EQ(EnemyColl::enemyOf(hit), &target);
        gone.push_back(&hit.node());
        hit.node().destroy();
    }
    frames();

    // Many new nodes take the freed memory of old ones (one alone may not find its predecessor's), unless a
    // checker holds freed memory back.
    std::ranges::sort(gone);
    int reused = 0;
    for (int i = 0; i < 200; ++i) {
        CircleCollider& other = zone("Other");
        reused += std::ranges::binary_search(gone, &other.node());
        EXPECT_EQ(EnemyColl::on(other.node()), nullptr);
        EXPECT_EQ(EnemyColl::enemyOf(other), nullptr);
    }
#if defined(__SANITIZE_ADDRESS__)
    if (reused == 0) GTEST_SKIP() << "no new node took an old one's memory";
#endif
    EXPECT_GT(reused, 0);
}

// Through nodes made under others, given links late, switched off and on, and destroyed with their subtrees
// while new ones take their memory, what is kept is always the first link that the node holds.
TEST_F(EnemyLinkTest, WhatIsKeptIsWhatTheNodeHolds) {
    Enemy& target = enemy("Target");
    std::mt19937 random(24);
    std::vector<Node*> nodes;
    const auto any = [&]() -> Node& { return *nodes[random() % nodes.size()]; };
    for (int round = 0; round < 3000; ++round) {
        const unsigned action = nodes.empty() ? 0 : random() % 6;
        if (action == 0) {
            nodes.push_back(&zone("Zone").node());
        } else if (action == 1) {
            Node& child = any().addChild("Part");
            child.add<CircleCollider>();
            nodes.push_back(&child);
        } else if (action == 2) {
            any().add<EnemyColl>().enemyScript = &target;
        } else if (action == 3) {
            Node& doomed = any();
            doomed.destroy();
            std::erase_if(nodes, [&](const Node* node) { return node->isWithin(doomed); });
        } else if (action == 4) {
            Node& node = any();
            if (EnemyColl* link = node.get<EnemyColl>(); link && random() % 2)
                link->setEnabled(!link->enabled());
            else
                node.setActive(!node.activeSelf());
        } else {
            frames();
        }
        for (const Node* node : nodes) {
            ASSERT_EQ(EnemyColl::on(*node), node->get<EnemyColl>()) << round;
            ASSERT_EQ(EnemyColl::enemyOf(node->require<CircleCollider>()),
                      node->get<EnemyColl>() ? &target : nullptr);
        }
    }
}

} // namespace
} // namespace qv
