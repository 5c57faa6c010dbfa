#include "engine/physics/collider.h"
#include "game/battle/enemy.h"
#include "support/engine_test.h"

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
