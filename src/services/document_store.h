#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace qv {

struct Document {
    struct Bytes {
        std::string data;
    };

    std::map<std::string, std::variant<std::int64_t, std::string, Bytes>> fields;

    // Null when the field is missing or holds another type.
    template <class T>
    const T* find(const std::string& name) const {
        const auto field = fields.find(name);
        return field == fields.end() ? nullptr : std::get_if<T>(&field->second);
    }
};

// The cloud's documents, each at "collection/id". Requests are made as the signed-in user.
class DocumentStore {
public:
    struct Snapshot {
        // False after a failure or a cancellation.
        bool answered = false;
        std::optional<Document> document;
    };

    virtual ~DocumentStore() = default;

    virtual void setOfflineCache(bool enabled) = 0;
    virtual void read(const std::string& path, std::function<void(Snapshot)> onRead) = 0;
    // Replaces the whole document.
    virtual void write(const std::string& path, Document document, std::function<void(bool)> onWritten) = 0;
};

} // namespace qv
