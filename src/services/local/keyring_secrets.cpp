/*
 * Keeps secrets in memory for the run and mirrors them to the desktop keyring through libsecret.
 * Callers change the in-memory map at once, while the blocking keyring calls run one after another
 * on other threads. Answers return through the main queue in both cases, so a callback does not
 * run inside the call that asked.
 */
#include "services/local/keyring_secrets.h"

#include "services/main_queue.h"

#include <libsecret/secret.h>

#include <future>
#include <utility>

namespace qv {
namespace {

// Look-ups match the schema name and the "key" attribute; changing either would leave stored
// secrets unfound.
const SecretSchema schema{
    "app.quarvell.Secret", SECRET_SCHEMA_NONE, {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// Runs the blocking keyring calls in order, off the main thread.
class Keyring {
public:
    Keyring() = default;
    Keyring(const Keyring&) = delete;
    Keyring& operator=(const Keyring&) = delete;

    // A write gets a moment to land, but an unanswered unlock prompt must not hold the exit.
    ~Keyring() {
        if (last_.valid()) {
            // The last job waits for all earlier ones, so waiting for it covers the whole chain.
            // After a second the pending call is cancelled, and the second wait keeps the
            // cancellable alive until no job uses it.
            last_.wait_for(std::chrono::seconds(1));
            g_cancellable_cancel(cancellable_);
            last_.wait();
        }
        g_object_unref(cancellable_);
    }

    void run(Callback job) {
        // Each job takes the future of the one before and waits for it, which keeps the order.
        // Moving that future out also keeps run() from blocking: overwriting a live one from
        // std::async would wait for its job.
        last_ = std::async(std::launch::async, [previous = std::move(last_), job = std::move(job)]() mutable {
            if (previous.valid()) previous.get();
            std::exchange(job, nullptr)();
        });
    }

    std::optional<std::string> lookUp(const std::string& key) {
        gchar* found =
            secret_password_lookup_sync(&schema, cancellable_, nullptr, "key", key.c_str(), nullptr);
        // A missing secret, an error and a cancelled call all come back as null.
        if (!found) return std::nullopt;
        std::string secret = found;
        secret_password_free(found);
        return secret;
    }

    bool store(const std::string& key, const std::string& secret) {
        return secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, ("Quarvell " + key).c_str(),
                                          secret.c_str(), cancellable_, nullptr, "key", key.c_str(), nullptr);
    }

    void clear(const std::string& key) {
        secret_password_clear_sync(&schema, cancellable_, nullptr, "key", key.c_str(), nullptr);
    }

private:
    GCancellable* cancellable_ = g_cancellable_new();
    std::future<void> last_;
};

class KeyringSecrets : public SecretStore {
public:
    KeyringSecrets(MainQueue& queue, bool useKeyring) : queue_(queue) {
        if (useKeyring) keyring_ = std::make_unique<Keyring>();
    }

    void load(const std::string& key, std::function<void(std::optional<std::string>)> onLoaded) override {
        // An erased key is known with an empty value, so it is answered as absent even while the
        // keyring still waits to clear it.
        if (!keyring_ || known_.contains(key)) return answer(std::move(onLoaded), known_[key]);
        keyring_->run([=, this, &keyring = *keyring_] { answer(onLoaded, keyring.lookUp(key)); });
    }

    void store(const std::string& key, const std::string& secret,
               std::function<void(bool)> onStored) override {
        // Set before the job is queued, so a load right after this sees the new secret.
        known_[key] = secret;
        // False tells the caller that the secret lasts only for this run.
        if (!keyring_) return answer(std::move(onStored), false);
        keyring_->run([=, this, &keyring = *keyring_] { answer(onStored, keyring.store(key, secret)); });
    }

    void erase(const std::string& key) override {
        known_[key].reset();
        if (keyring_) keyring_->run([key, &keyring = *keyring_] { keyring.clear(key); });
    }

private:
    // Keyring jobs call this from their own thread; only the post reaches the main queue.
    template <class T>
    void answer(std::function<void(T)> callback, T value) {
        if (callback)
            queue_.post([callback = std::move(callback), value = std::move(value)] { callback(value); });
    }

    MainQueue& queue_;
    // What this run has stored or erased.
    std::map<std::string, std::optional<std::string>> known_;
    // Declared last so that it is destroyed first: its jobs still use the queue reference while it
    // waits for them.
    std::unique_ptr<Keyring> keyring_;
};

} // namespace

std::shared_ptr<SecretStore> makeKeyringSecrets(MainQueue& queue, bool useKeyring) {
    return std::make_shared<KeyringSecrets>(queue, useKeyring);
}

} // namespace qv
