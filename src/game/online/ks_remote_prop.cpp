/*
 * Brings published values into the tables in memory. FetchRemote sets the defaults, fetches and
 * activates, waiting for each answer before the next request, then hands the values to applyAll.
 * Keys with the table prefix go to OverrideTableFromJson, the rest to ChangeDefineValue. A refused
 * default set or activation ends the step with an error, whereas a bad document, row or cell costs
 * only itself.
 */
#include "game/online/ks_remote_prop.h"

#include "base/json_depth.h"
#include "game/online/app_update_system.h"
#include "game/tables/define.h"
#include "game/tables/tables.h"
#include "services/first_answer.h"
#include "services/main_queue.h"
#include "services/services.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using nlohmann::json;

// One answer of the service, for a step to wait on.
class Answer {
public:
    std::function<void(Outcome)> callback() const {
        return firstAnswer<Outcome>([outcome = outcome_](Outcome answer) { *outcome = answer; });
    }
    // The wait is over on any outcome, good or bad. Call succeeded only afterwards, since it reads
    // an optional that is empty until then.
    Wait arrived() const {
        return until([outcome = outcome_] { return outcome->has_value(); });
    }
    bool succeeded() const { return *outcome_ == Outcome::Succeeded; }

private:
    // Shared with the callback and the wait, so an answer that comes after the step has been
    // dropped still writes to live memory.
    std::shared_ptr<std::optional<Outcome>> outcome_ = std::make_shared<std::optional<Outcome>>();
};

// The rows live on the main thread; changing them from another would race every reader.
void requireMainThread() {
    if (!services().queue->onMainThread()) fail("remote values apply on the main thread only");
}

// The number 12 becomes "12" and true becomes "true", while a string loses its JSON quotes. Null,
// lists and objects throw. Row keys pass through here too, so 3 and "3" name the same row.
std::string cellText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    fail("'{}' is not a value", value.dump());
}

// The keys that are read by the service's other users, not from Define.
bool servesElsewhere(const std::string& key) {
    return key == AppUpdateSystem::KEY_MIN_VERSION || key == AppUpdateSystem::KEY_LATEST_VERSION ||
           key == AppUpdateSystem::KEY_UPDATE_ENABLED;
}

void applyAll(const RemoteConfig& config) {
    for (const std::string& key : config.keys()) {
        const std::string value = config.valueText(key);
        // A failing table document is confined to its own key and the loop goes on. For other keys
        // the Define row is tried first; servesElsewhere only silences the warning and does not
        // stop a change.
        if (key.starts_with(KsRemoteProp::TablePrefix))
            guarded(fmt::format("[Firebase] the remote table '{}' was not applied", key),
                    [&] { KsRemoteProp::OverrideTableFromJson(key, value); });
        else if (!KsRemoteProp::ChangeDefineValue(key, value) && !servesElsewhere(key))
            logWarning("[Firebase] the remote key '{}' has no Define row and changes nothing", key);
    }
}

} // namespace

std::map<std::string, RemoteConfig::Value> KsRemoteProp::DefaultsOf(const Define& table) {
    std::map<std::string, RemoteConfig::Value> defaults;
    // Runs while the first request is being prepared, so a duplicate key stops the step before
    // anything is sent.
    for (const DefineData& row : table.DataList)
        if (!defaults.emplace(row.index, row.value).second)
            fail("[Firebase] two Define rows have the key '{}': nothing is fetched", row.index);
    return defaults;
}

Step KsRemoteProp::FetchRemote() {
    RemoteConfig& config = *services().remoteConfig;
    const Define* table = Define::Resolve();
    if (!table) fail("[Firebase] the Define table is not loaded");

    const Answer defaults;
    config.setDefaults(DefaultsOf(*table), defaults.callback());
    co_await defaults.arrived();
    if (!defaults.succeeded()) fail("[Firebase] the remote defaults were refused");

    const Answer fetched;
    // Three hours become 10800 seconds, the age up to which cached values may serve instead of a
    // new download.
    config.fetch(CacheHours * 3600, fetched.callback());
    co_await fetched.arrived();
    // Both the callback and the recorded status must report success. Otherwise the step ends
    // without an error and the tables keep the values they have.
    if (!fetched.succeeded() || config.lastFetchStatus() != FetchStatus::Success) {
        logInfo("[Firebase] no remote values: the fetch did not succeed");
        co_return;
    }

    const Answer activated;
    // Fetched values are not readable until they are activated, so this must come before applyAll.
    config.activate(activated.callback());
    co_await activated.arrived();
    if (!activated.succeeded()) fail("[Firebase] the fetched remote values could not be activated");

    // Checked once for the whole batch: the checks further down would fail key by key, and those
    // for table keys inside guarded.
    requireMainThread();
    applyAll(config);
}

bool KsRemoteProp::ChangeDefineValue(const std::string& key, const std::string& value) {
    requireMainThread();
    Define* table = Define::Resolve();
    DefineData* row = table ? table->GetData(key) : nullptr;
    if (row) row->value = value;
    return row != nullptr;
}

void KsRemoteProp::OverrideTableFromJson(std::string_view remoteKey, std::string_view text) {
    requireMainThread();
    // An empty value is how a document is withdrawn.
    if (trim(text).empty()) return;
    if (!trim(text).starts_with('{')) fail("{}: the value is not a document", remoteKey);
    // Nesting is judged on the raw text, before the parser builds it.
    refuseDeepJson(text, fmt::format("the remote value {}", remoteKey));
    const json document = json::parse(text);
    // A "tableName" that is present but not a string throws here, which drops the whole document.
    const std::string tableName = document.value("tableName", "");
    if (tableName.empty() || !document.contains("data") || !document.at("data").is_array())
        fail("{}: a document needs a \"tableName\" and a \"data\" list", remoteKey);
    const Tables* tables = Tables::Instance();
    Table* target = tables ? tables->FindTableByName(tableName) : nullptr;
    if (!target) fail("{}: there is no table '{}'", remoteKey, tableName);

    for (const json& entry : document.at("data")) {
        try {
            // Cells are gathered before the table is touched, so an entry without a "values" list
            // leaves its row unchanged.
            std::vector<Table::CellOverride> cells;
            for (const json& cell : entry.at("values")) {
                // The inner handler loses one cell, the outer one a row. If "atk_damage" is well
                // formed and the next cell has no "column", the first is still applied. Rows
                // changed earlier stay changed.
                try {
                    cells.push_back({cell.at("column").get<std::string>(), cellText(cell.at("value"))});
                } catch (const std::exception& error) {
                    logError("[Firebase] {}: a cell of {} was skipped: {}", remoteKey, tableName,
                             error.what());
                }
            }
            // The table reports the cells it could not take, and they are logged one by one.
            for (const std::string& skipped : target->overrideRow(cellText(entry.at("key")), cells))
                logError("[Firebase] {}: {}", remoteKey, skipped);
        } catch (const std::exception& error) {
            logError("[Firebase] {}: a row of {} was skipped: {}", remoteKey, tableName, error.what());
        }
    }
}

} // namespace qv
