/*
 * Turns text into typed values and finds class members by name. An assignment looks up the field,
 * calls its stored function, and that function reaches the parseField overload for the member's
 * type. Errors from the parser gain the field's name on the way back, so a caller sees which
 * member was at fault.
 */
#include "base/fields.h"

#include <algorithm>

namespace qv {
namespace {

template <class T>
T expect(std::optional<T> parsed, std::string_view text, std::string_view kind) {
    // Fails before the caller assigns, so the old value survives unreadable text.
    if (!parsed) fail("'{}' is not {}", text, kind);
    return *parsed;
}

} // namespace

void parseField(bool& value, std::string_view text, FieldContext&) {
    value = expect(parseBool(text), text, "true or false");
}

void parseField(int& value, std::string_view text, FieldContext&) {
    value = expect(parseInt(text), text, "a whole number");
}

void parseField(std::int64_t& value, std::string_view text, FieldContext&) {
    value = expect(parseInt64(text), text, "a whole number");
}

void parseField(float& value, std::string_view text, FieldContext&) {
    value = expect(parseFloat(text), text, "a number");
}

void parseField(double& value, std::string_view text, FieldContext&) {
    value = expect(parseDouble(text), text, "a number");
}

void parseField(std::string& value, std::string_view text, FieldContext&) {
    value = text;
}

int parseEnumField(const std::vector<EnumName>& names, std::string_view text) {
    int value = 0;
    for (std::string_view piece : split(text, '|')) {
        const auto entry = std::ranges::find(names, trim(piece), &EnumName::name);
        if (entry == names.end()) {
            std::string known;
            for (const EnumName& name : names) known.append(" ").append(name.name);
            fail("'{}' is not one of{}", piece, known);
        }
        // Names combine as bits: two names with values 1 and 4 give 5, and a single name gives its
        // own value.
        value |= entry->value;
    }
    return value;
}

const Field* FieldTable::find(std::string_view name) const {
    // With a repeated name the first entry wins. The pointer is valid only until another field is
    // appended.
    const auto field = std::ranges::find(fields_, name, &Field::name);
    return field == fields_.end() ? nullptr : &*field;
}

void FieldTable::assign(void* object, std::string_view name, std::string_view text,
                        FieldContext& context) const {
    const Field* field = find(name);
    // A handler has no assign function, so setting one by name is reported as an unknown field.
    if (!field || !field->assign) fail("unknown field '{}'", name);
    try {
        field->assign(object, text, context);
    } catch (const std::exception& error) {
        fail("{}: {}", name, error.what());
    }
}

void FieldTable::assign(void* object, std::string_view name, std::string_view text) const {
    FieldContext none;
    assign(object, name, text, none);
}

void FieldTable::append(const Field& field) {
    fields_.push_back(field);
}

} // namespace qv
