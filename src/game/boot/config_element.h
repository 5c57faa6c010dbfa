#pragma once

#include "base/fields.h"

#include <string>
#include <utility>
#include <vector>

namespace qv {

// One element of a configuration asset. Every error names the file and line.
struct ConfigElement {
    std::string name;
    // "assets/config/tables.xml:4"
    std::string where;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<ConfigElement> children;

    // The root element, without its "address" attribute.
    static ConfigElement load(std::string_view address);
    static ConfigElement parse(std::string_view xml, std::string_view source);

    // Assigns each attribute to the field of its name.
    template <class T>
    void bind(T& object) const {
        assignTo(&object, fieldsOf<T>());
    }

    template <class T>
    T as() const {
        T object{};
        bind(object);
        return object;
    }

    [[noreturn]] void failUnknown() const;

private:
    void assignTo(void* object, const FieldTable& fields) const;
};

} // namespace qv
