/*
 * Tests assigning members from text by name, the parsing of numbers and lists, and event dispatch
 * while listeners come and go. Bad input must be refused whole, leaving the earlier value.
 */
#include "base/event.h"
#include "base/fields.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

enum class Flag { None = 0, Left = 1, Right = 2 };
ENUM_NAMES(Flag, None, Left, Right)

class Row {
public:
    int secret() const { return secret_; }

private:
    int secret_ = 0;
    FIELDS(secret_)
};

struct WideRow : Row {
    std::vector<float> weights;
    Flag flags = Flag::None;
    // The base's fields join the table, so Row's private secret_ can be assigned through a
    // WideRow.
    FIELDS_WITH(Row, weights, flags)
};

TEST(Fields, AssignByNameAndKeepTheOldValueOnBadText) {
    WideRow row;
    const FieldTable& fields = fieldsOf<WideRow>();
    fields.assign(&row, "secret_", " +7 ");
    fields.assign(&row, "weights", "1.5; 2");
    fields.assign(&row, "flags", "Left|Right");
    // The 3 parses before the x fails, yet the old list must survive, so nothing may be stored
    // until the whole text is read.
    EXPECT_THROW(fields.assign(&row, "weights", "3;x"), Error);
    EXPECT_THROW(fields.assign(&row, "flags", "Up"), Error);
    EXPECT_THROW(fields.assign(&row, "wieghts", "1"), Error);
    EXPECT_EQ(row.secret(), 7);
    EXPECT_EQ(row.weights, (std::vector{1.5f, 2.f}));
    EXPECT_EQ(static_cast<int>(row.flags), 3);
}

TEST(Parse, RefusesAnythingButAWholeDecimalNumber) {
    for (const char* text : {"", " ", "0x10", "1 2", "+-1", "2147483648", "1.0", "1,000"})
        EXPECT_FALSE(parseInt(text)) << text;
    for (const char* text : {"nan", "inf", "1e999", "0x1p3", "1,5"}) EXPECT_FALSE(parseDouble(text)) << text;
    EXPECT_EQ(parseDouble("\t-1.5e2 "), -150);
    EXPECT_EQ(split("a;;", ';').size(), 3u);
}

TEST(Event, ListenersMayChangeTheEventDuringDispatch) {
    auto event = std::make_unique<Event<int>>();
    std::string heard;
    Subscription removed, added;
    // The outer raise hears a, drops b and adds c; the nested one hears a again, and c is heard
    // once between the two.
    Subscription first = event->subscribe([&](int depth) {
        heard += 'a';
        removed.reset();
        if (depth > 0) return;
        added = event->subscribe([&](int) { heard += 'c'; });
        event->raise(1);
    });
    removed = event->subscribe([&](int) { heard += 'b'; });
    event->raise(0);
    EXPECT_EQ(heard, "aac");

    // Listeners now run c, then this one, which destroys the event in mid-dispatch, so b stays
    // silent and the subscriptions outlive their event.
    first = event->subscribe([&](int) { event.reset(); });
    removed = event->subscribe([&](int) { heard += 'b'; });
    event->raise(1);
    EXPECT_EQ(heard, "aacc");
}

} // namespace
} // namespace qv
