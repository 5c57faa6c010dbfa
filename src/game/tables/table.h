#pragma once

#include "base/fields.h"

#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace qv {

struct Csv;

// A design table of any row type. Rows are live: a remote override changes them in place.
class Table {
public:
    virtual ~Table() = default;

    // The asset's name, by which remote overrides address the table.
    std::string name;
    // The key text of each row, as authored; the second list is for pair keys.
    std::vector<std::string> FirstKey;
    std::vector<std::string> SecondKey;

    // Appends the rows of the asset "tables/<name>".
    virtual void readAsset();
    // The key is the first column, or the first two. Throws Error, naming the line, for a column that is
    // unknown or missing and for a cell that cannot be read.
    void read(const Csv& csv);
    // Rebuilds the index. The first row with a key wins.
    virtual void Load() {}

    // A pair key is written "2;1". False, with nothing changed, for an unknown row or column or a value
    // that does not convert.
    bool setCell(std::string_view key, std::string_view column, std::string_view value);

    struct CellOverride {
        std::string column, value;
    };
    // Changes cells of one row in place, so that the index and every reader keep the row. Only single
    // values change: a list keeps its cells. Throws Error when the key does not convert or has no row;
    // otherwise answers why each cell that was left alone could not be set.
    std::vector<std::string> overrideRow(std::string_view key, const std::vector<CellOverride>& cells);

protected:
    using PairKey = std::pair<int, int>;

    // Each throws Error when the key at that position is absent or does not convert.
    void readKey(std::size_t position, int& key) const;
    void readKey(std::size_t position, std::string& key) const;
    void readKey(std::size_t position, PairKey& key) const;
    static bool parseKey(std::string_view text, int& key);
    static bool parseKey(std::string_view text, std::string& key);
    static bool parseKey(std::string_view text, PairKey& key);

    struct KeyHash {
        std::size_t operator()(int key) const { return std::hash<int>{}(key); }
        std::size_t operator()(const std::string& key) const { return std::hash<std::string>{}(key); }
        std::size_t operator()(PairKey key) const { return (*this)(key.first) * 1021 + (*this)(key.second); }
    };

    static std::string keyText(int key) { return std::to_string(key); }
    static std::string keyText(const std::string& key) { return key; }
    static std::string keyText(PairKey key) { return fmt::format("[{}, {}]", key.first, key.second); }

private:
    virtual const FieldTable& columns() const = 0;
    virtual std::size_t keyColumnCount() const = 0;
    virtual void* appendRow() = 0;
    virtual void* findRow(std::string_view key) = 0;
};

template <class TData, class TKey = int>
class KeyedTable : public Table {
public:
    // In authored order, rows with a repeated key included.
    std::vector<TData> DataList;

    // Null when the key has no row.
    const TData* GetData(const TKey& key) const {
        const auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &DataList.at(found->second);
    }
    TData* GetData(const TKey& key) { return const_cast<TData*>(std::as_const(*this).GetData(key)); }

    // Throws Error when the key has no row.
    const TData& row(const TKey& key) const {
        if (const TData* found = GetData(key)) return *found;
        fail("{} has no row {}", name, keyText(key));
    }

    const std::vector<TKey>& GetKeys() const { return keys_; }
    int count() const { return static_cast<int>(DataList.size()); }

    void Load() override {
        positions_.clear();
        keys_.clear();
        for (std::size_t position = 0; position < FirstKey.size(); ++position) {
            try {
                index(position);
            } catch (const Error& error) {
                if (!pairKeyed) throw;
                logInfo("{}", error.what());
            }
        }
    }

private:
    static constexpr bool pairKeyed = std::is_same_v<TKey, PairKey>;

    void index(std::size_t position) {
        TKey key{};
        readKey(position, key);
        if (position >= DataList.size()) fail("{}: key {} has no row", name, keyText(key));
        if (positions_.emplace(key, position).second)
            keys_.push_back(key);
        else if (pairKeyed)
            logError("Duplicate key found: {}. Index: {}, Table: {}", keyText(key), position, name);
    }

    const FieldTable& columns() const override { return fieldsOf<TData>(); }
    std::size_t keyColumnCount() const override { return pairKeyed ? 2 : 1; }
    void* appendRow() override { return &DataList.emplace_back(); }
    void* findRow(std::string_view text) override {
        TKey key{};
        return parseKey(text, key) ? GetData(key) : nullptr;
    }

    std::unordered_map<TKey, std::size_t, KeyHash> positions_;
    std::vector<TKey> keys_;
};

// Null before the registry has loaded.
std::shared_ptr<Table> findRegisteredTable(const std::type_info& type);

// A table that the registry holds under its own class.
template <class Self, class TData, class TKey = int>
class DesignTable : public KeyedTable<TData, TKey> {
public:
    // Null before the tables have loaded.
    static Self* Resolve() {
        static std::weak_ptr<Table> cached;
        if (cached.expired()) cached = findRegisteredTable(typeid(Self));
        return static_cast<Self*>(cached.lock().get());
    }

    // Throws Error before the tables have loaded.
    static Self& get() {
        if (Self* table = Resolve()) return *table;
        fail("the design tables are not loaded");
    }
};

} // namespace qv
