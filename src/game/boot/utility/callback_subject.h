#pragma once

#include "base/event.h"

namespace qv {

// An event that keeps the subscriptions made through it. Resetting a returned one ends it early.
template <class T>
class CallbackSubject {
public:
    using Listener = std::function<void(const T&)>;
    using Handle = std::shared_ptr<Subscription>;

    Event<const T&>& GetRawObservable() { return subject_; }

    Handle Subscribe(Listener callback) {
        return disposables_.emplace_back(
            std::make_shared<Subscription>(subject_.subscribe(std::move(callback))));
    }

    Handle SubscribeOnce(Listener callback) {
        return Subscribe(
            [callback = std::move(callback)](const T& value) mutable { runOnce(callback, value); });
    }

    void Invoke(const T& eventData) { subject_.raise(eventData); }

    void Clear() {
        for (const Handle& subscription : std::exchange(disposables_, {})) (*subscription).reset();
    }

private:
    Event<const T&> subject_;
    std::vector<Handle> disposables_;
};

} // namespace qv
