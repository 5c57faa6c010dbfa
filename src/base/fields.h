#pragma once

// The one way text reaches a member by name: layouts, table columns and remote overrides all use it.
//
//     struct GunInfoData {
//         int idx = 0;
//         std::vector<float> damage;      // "1.5;2;3"
//         FIELDS(idx, damage)
//     };
//     fieldsOf<GunInfoData>().assign(&row, "idx", "7");
//
// A member function without parameters may be listed too; a layout can then name it as a handler.
// A new value type joins in by overloading parseField in its own namespace.

#include "base/log.h"
#include "base/parse.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace qv {

// Lets a loader hand its surroundings to the value types that need them.
struct FieldContext {
    virtual ~FieldContext() = default;
};

// Each throws Error for text that it cannot read.
void parseField(bool& value, std::string_view text, FieldContext&);
void parseField(int& value, std::string_view text, FieldContext&);
void parseField(std::int64_t& value, std::string_view text, FieldContext&);
void parseField(float& value, std::string_view text, FieldContext&);
void parseField(double& value, std::string_view text, FieldContext&);
void parseField(std::string& value, std::string_view text, FieldContext&);

struct EnumName {
    std::string_view name;
    int value;
};

template <class E>
concept NamedEnum = requires(E value) {
    enumNames(value);
};

template <NamedEnum E>
std::optional<E> parseEnum(std::string_view text) {
    for (const EnumName& entry : enumNames(E{}))
        if (entry.name == text) return static_cast<E>(entry.value);
    return std::nullopt;
}

// Empty for a value without a name.
template <NamedEnum E>
std::string_view enumName(E value) {
    for (const EnumName& entry : enumNames(value))
        if (entry.value == static_cast<int>(value)) return entry.name;
    return {};
}

// A name, or for flags several joined by '|'.
int parseEnumField(const std::vector<EnumName>& names, std::string_view text);

template <NamedEnum E>
void parseField(E& value, std::string_view text, FieldContext&) {
    value = static_cast<E>(parseEnumField(enumNames(value), text));
}

template <class T>
void parseField(std::optional<T>& value, std::string_view text, FieldContext& context) {
    T parsed{};
    parseField(parsed, text, context);
    value = std::move(parsed);
}

template <class T>
void parseField(std::vector<T>& values, std::string_view text, FieldContext& context) {
    std::vector<T> parsed;
    if (!trim(text).empty()) {
        for (std::string_view piece : split(text, ';')) {
            T value{};
            parseField(value, trim(piece), context);
            parsed.push_back(std::move(value));
        }
    }
    values = std::move(parsed);
}

// Has either `assign` (a data member) or `invoke` (a handler).
struct Field {
    std::string_view name;
    void (*assign)(void* object, std::string_view text, FieldContext&) = nullptr;
    void (*invoke)(void* object) = nullptr;
    // A flag, a number or a text: not a list, an enumeration or a reference.
    bool single = false;
};

template <class T>
inline constexpr bool isSingleValue =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

class FieldTable {
public:
    const std::vector<Field>& all() const { return fields_; }
    const Field* find(std::string_view name) const;

    // `object` points to the table's own class. Throws Error for an unknown name or unreadable text.
    void assign(void* object, std::string_view name, std::string_view text, FieldContext& context) const;
    void assign(void* object, std::string_view name, std::string_view text) const;

    template <class Self, auto member>
    void add(std::string_view name) {
        if constexpr (std::is_member_function_pointer_v<decltype(member)>)
            append({name, nullptr, [](void* object) { (static_cast<Self*>(object)->*member)(); }});
        else
            append({name,
                    [](void* object, std::string_view text, FieldContext& context) {
                        parseField(static_cast<Self*>(object)->*member, text, context);
                    },
                    nullptr, isSingleValue<std::remove_cvref_t<decltype(std::declval<Self&>().*member)>>});
    }

    template <class Self, class Declarer = Self>
    void addFieldsOf() {
        if constexpr (requires { Declarer::template listFields<Self>(*this); })
            Declarer::template listFields<Self>(*this);
    }

private:
    void append(const Field& field);

    std::vector<Field> fields_;
};

template <class T>
const FieldTable& fieldsOf() {
    static const FieldTable table = [] {
        FieldTable fields;
        fields.addFieldsOf<T>();
        return fields;
    }();
    return table;
}

} // namespace qv

#define QV_PARENS ()
#define QV_RESCAN4(...) QV_RESCAN1(QV_RESCAN1(QV_RESCAN1(QV_RESCAN1(__VA_ARGS__))))
#define QV_RESCAN16(...) QV_RESCAN4(QV_RESCAN4(QV_RESCAN4(QV_RESCAN4(__VA_ARGS__))))
#define QV_RESCAN64(...) QV_RESCAN16(QV_RESCAN16(QV_RESCAN16(QV_RESCAN16(__VA_ARGS__))))
#define QV_RESCAN1(...) __VA_ARGS__
#define QV_EACH_AGAIN() QV_EACH_STEP
#define QV_EACH_STEP(macro, first, ...) macro(first) __VA_OPT__(QV_EACH_AGAIN QV_PARENS(macro, __VA_ARGS__))
#define QV_EACH(macro, ...) __VA_OPT__(QV_RESCAN64(QV_EACH_STEP(macro, __VA_ARGS__)))
#define QV_ADD_FIELD(member) table.template add<Self, &Self::member>(#member);
#define QV_ENUM_NAME(name) {#name, static_cast<int>(Enum::name)},

// Inside a class, in any section.
#define FIELDS(...) FIELDS_WITH(void, __VA_ARGS__)

// For a class whose base has fields too.
#define FIELDS_WITH(Base, ...)                                                                               \
    friend class ::qv::FieldTable;                                                                           \
    template <class Self>                                                                                    \
    static void listFields(::qv::FieldTable& table) {                                                        \
        table.template addFieldsOf<Self, Base>();                                                            \
        QV_EACH(QV_ADD_FIELD, __VA_ARGS__)                                                                   \
    }

// At namespace scope, after the enumeration (or after the class that holds it).
#define ENUM_NAMES(Type, ...)                                                                                \
    inline const std::vector<::qv::EnumName>& enumNames(Type) {                                              \
        using Enum = Type;                                                                                   \
        static const std::vector<::qv::EnumName> names{QV_EACH(QV_ENUM_NAME, __VA_ARGS__)};                  \
        return names;                                                                                        \
    }
