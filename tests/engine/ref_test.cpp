/*
 * Checks that a Ref reads as null, and throws when dereferenced, as soon as its target is
 * destroyed. The first test repeats this for objects allocated in different ways and then makes
 * many more objects while the handles are still held, to see that none revives a handle. The
 * others cover a target whose constructor throws and a long mix of creations and deletions, where
 * each handle is compared with a plain search.
 */
#include "engine/scene/ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {
namespace {

struct Thing : Object {
    int number = 0;
};

struct alignas(32) Medium : Object {
    int number = 0;
};

struct alignas(64) Wide : Object {
    int number = 0;
};

// The virtual destructor and the field give this base a size of its own, so in Behind the Object
// base lies at an offset from the start of the allocation.
struct Other {
    virtual ~Other() = default;
    long padding = 0;
};

// Its Object does not start where `new` put it.
struct Behind : Other, Object {
    int number = 0;
};

// Made while `new` has placed it but before its constructor runs.
struct Nested : Object {
    // In `new Nested(std::make_unique<Thing>())` the storage for Nested is obtained first, then
    // the Thing is allocated and built, and then this constructor runs. The latest allocation is
    // therefore not the one this Object lies in.
    explicit Nested(std::unique_ptr<Thing> made) : made(std::move(made)) {}
    std::unique_ptr<Thing> made;
    int number = 0;
};

// Takes a handle to itself, then fails.
struct Failing : Object {
    explicit Failing(std::optional<Ref<Failing>>& kept) {
        // The Object base is complete by now, so the handle is valid until the throw destroys that
        // base and the storage is released.
        kept = this;
        throw Error("no");
    }
};

// A handle stays empty once its target is gone, however the target was made, and the memory behind it is
// not handed out again while the handle holds it.
TEST(Refs, StayEmptyOnceTheirTargetIsGoneHoweverItWasMade) {
    struct Case {
        const char* name;
        std::function<std::pair<std::shared_ptr<void>, Object*>()> make;
    };
    // The shared_ptr<void> is built from the exact pointer type, so it deletes the object as that
    // type, and one owner type serves all cases.
    const auto owned = [](auto* object) { return std::pair<std::shared_ptr<void>, Object*>(object, object); };
    const Case cases[] = {
        {"new", [&] { return owned(new Thing); }},
        {"aligned new", [&] { return owned(new Wide); }},
        {"aligned new, less than a line", [&] { return owned(new Medium); }},
        {"new, behind another base", [&] { return owned(new Behind); }},
        {"new, with another made meanwhile", [&] { return owned(new Nested(std::make_unique<Thing>())); }},
        {"a member",
         [&] {
             auto holder = std::make_shared<std::pair<long, Thing>>();
             return std::pair<std::shared_ptr<void>, Object*>(holder, &holder->second);
         }},
        {"make_shared",
         [&] {
             auto thing = std::make_shared<Thing>();
             return std::pair<std::shared_ptr<void>, Object*>(thing, thing.get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool kept : {false, true}) {
            auto [owner, object] = c.make();
            const Ref<Object> ref = object;
            std::optional<Ref<Object>> copy;
            if (kept) copy = ref;
            EXPECT_EQ(ref.get(), object);
            owner.reset();
            EXPECT_EQ(ref.get(), nullptr);
            EXPECT_THROW((void)ref->life(), Error);
            // Objects of every kind made now may not take over the memory that the handles still hold.
            std::vector<std::unique_ptr<Object>> later;
            // 64 rounds leave 256 objects alive in `later`. If one of them took over the held
            // memory, the handle could read as filled again.
            for (int i = 0; i < 64; ++i) {
                later.push_back(std::make_unique<Thing>());
                later.push_back(std::make_unique<Wide>());
                later.push_back(std::make_unique<Medium>());
                later.push_back(std::make_unique<Behind>());
                EXPECT_EQ(ref.get(), nullptr);
                if (copy) {
                    EXPECT_EQ(copy->get(), nullptr);
                }
            }
        }
    }
}

TEST(Refs, AHandleTakenByAConstructorThatFailsIsEmpty) {
    std::optional<Ref<Failing>> kept;
    EXPECT_THROW((void)std::make_unique<Failing>(kept), Error);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->get(), nullptr);
    const auto after = std::make_unique<Thing>();
    EXPECT_EQ(kept->get(), nullptr);
    kept.reset();
}

TEST(Refs, HandlesFollowTheirTargetsAmongManyMadeAndDeleted) {
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<std::pair<Ref<Thing>, int>> refs;
    for (int round = 0; round < 200; ++round) {
        auto& thing = things.emplace_back(std::make_unique<Thing>());
        thing->number = round;
        refs.emplace_back(thing.get(), round);
        // The handle is made before this, so the newest thing may go at once: in round 2 there are
        // three things and 2 % 3 = 2 erases the last. In round 5 there are five, and 5 % 5 = 0
        // erases the first.
        if (round % 3 == 2) things.erase(things.begin() + round % static_cast<int>(things.size()));
        if (round % 7 == 6) refs.erase(refs.begin());
        for (const auto& [ref, number] : refs) {
            const bool present =
                std::ranges::any_of(things, [&](const auto& t) { return t->number == number; });
            ASSERT_EQ(ref.get() != nullptr, present) << number;
            if (present) {
                EXPECT_EQ(ref->number, number);
            }
        }
    }
}

} // namespace
} // namespace qv
