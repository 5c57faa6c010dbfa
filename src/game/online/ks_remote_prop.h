#pragma once

#include "engine/motion/step.h"
#include "services/remote_config.h"

namespace qv {

class Define;

// Lets the maker change the balance without a new build: a published key replaces the Define row of the
// same key, and a "table_" key carries a document that changes chosen cells of a design table. The
// changes last for the run; systems see them when they next read their balance.
class KsRemoteProp {
public:
    static constexpr std::string_view TablePrefix = "table_";
    static constexpr double CacheHours = 3;

    // Ends when the values are applied, when the fetch brought none, or with the error that stopped it.
    static Step FetchRemote();

    // False, with nothing added, when no row has the key.
    static bool ChangeDefineValue(const std::string& key, const std::string& value);
    // {"tableName": "GunInfo", "data": [{"key": "3", "values": [{"column": "atk_damage", "value": "12"}]}]}.
    // A pair key is written "2;1". What cannot be applied is logged and skipped, by document, row or cell.
    static void OverrideTableFromJson(std::string_view remoteKey, std::string_view json);

    // Every Define row, as the service's defaults. Throws Error when two rows share a key.
    static std::map<std::string, RemoteConfig::Value> DefaultsOf(const Define& table);
};

} // namespace qv
