/*
 * Answers document reads and writes from JSON files. A request is handed to the fault service,
 * which supplies its outcome; serve then checks that outcome, the network and the signed-in user
 * before the request may touch a file. These checks run inside the reply, so they see the user and
 * the network as they are at the answer, not at the request.
 */
#include "services/local/local_document_store.h"

#include "base/json_depth.h"
#include "base/log.h"
#include "services/crypto.h"
#include "services/data_folder.h"
#include "services/device.h"
#include "services/identity.h"
#include "services/service_faults.h"
#include "services/services.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using nlohmann::json;

constexpr double roundTripSeconds = 0.4;

// Integers and texts keep their JSON kinds, and bytes become an object: 01 02 is stored as
// {"base64": "AQI="}. decode tells the three apart by kind alone, so both must change together.
std::string encode(const Document& document) {
    json stored = json::object();
    for (const auto& [name, value] : document.fields) {
        if (const auto* number = std::get_if<std::int64_t>(&value))
            stored[name] = *number;
        else if (const auto* text = std::get_if<std::string>(&value))
            stored[name] = *text;
        else
            stored[name] = {{"base64", toBase64(std::get<Document::Bytes>(value).data)}};
    }
    // dump throws on a text that is not valid UTF-8. That happens before the file is written, and
    // serve turns it into a failed write.
    return stored.dump(2);
}

// Throws on any other shape: a fraction, for instance, is neither integer nor text, and
// at("base64") then fails on it.
Document decode(const std::string& text) {
    Document document;
    refuseDeepJson(text, "a stored document");
    // get returns an object by value, which the loop keeps alive. Calling items() on the temporary
    // from parse would leave the loop with a dangling reference.
    for (const auto& [name, value] : json::parse(text).get<json::object_t>()) {
        if (value.is_number_integer())
            document.fields[name] = value.get<std::int64_t>();
        else if (value.is_string())
            document.fields[name] = value.get<std::string>();
        else
            document.fields[name] =
                Document::Bytes{fromBase64(value.at("base64").get<std::string>()).value()};
    }
    return document;
}

class LocalDocumentStore final : public DocumentStore {
public:
    explicit LocalDocumentStore(Services& services) : services_(services) {}

    // Every request goes to the files, so there is no cache to switch.
    void setOfflineCache(bool) override {}

    void read(const std::string& path, std::function<void(Snapshot)> onRead) override {
        const auto reply = [this, path, onRead](Outcome outcome) {
            Snapshot snapshot;
            // A missing file is still an answer: answered is true and the document stays unset. A
            // file that decode rejects gives answered false.
            snapshot.answered = serve(outcome, path, [&](const std::string& file) {
                if (const auto text = services_.files->read(file)) snapshot.document = decode(*text);
            });
            onRead(std::move(snapshot));
        };
        services_.faults->answer("documents.read", reply, roundTripSeconds);
    }

    void write(const std::string& path, Document document, std::function<void(bool)> onWritten) override {
        const auto reply = [this, path, document = std::move(document), onWritten](Outcome outcome) {
            onWritten(serve(outcome, path, [&](const std::string& file) {
                services_.files->write(file, encode(document));
            }));
        };
        services_.faults->answer("documents.write", reply, roundTripSeconds);
    }

private:
    // Passes the document's file name to onFile and tells whether that finished. A std::exception
    // from the checks or from onFile ends here as false, so the caller's callback still gets its
    // answer.
    bool serve(Outcome outcome, std::string_view path,
               const std::function<void(const std::string&)>& onFile) const {
        if (outcome != Outcome::Succeeded || !services_.device->networkReachable()) return false;
        try {
            const auto user = services_.identity->currentUser();
            const size_t slash = path.find('/');
            // All that follows the first slash must equal the user's id. For the user "u1",
            // "players/u1" passes, while "players/u2", "players/a/u1" and a bare "u1" are refused.
            if (!user || slash == path.npos || path.substr(slash + 1) != user->UserId)
                fail("permission denied");
            // In hexadecimal, so that no id can name another file.
            onFile(fmt::format("cloud/{}.json", toHex(path)));
            return true;
        } catch (const std::exception& error) {
            logWarning("[Documents] {}", error.what());
            return false;
        }
    }

    // Held by reference, so the services must outlive this store.
    Services& services_;
};

} // namespace

std::shared_ptr<DocumentStore> makeLocalDocumentStore(Services& services) {
    return std::make_shared<LocalDocumentStore>(services);
}

} // namespace qv
