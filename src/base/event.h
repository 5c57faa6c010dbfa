#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qv {

using Callback = std::function<void()>;

// Clears a one-shot callback before calling it, so that it may assign its own successor.
template <class... Params, class... Args>
void runOnce(std::function<void(Params...)>& callback, Args&&... args) {
    if (auto taken = std::exchange(callback, nullptr)) taken(std::forward<Args>(args)...);
}

// Keeps a listener connected for as long as it lives. It may outlive its event.
class [[nodiscard]] Subscription {
public:
    struct Link {
        bool connected = true;
    };

    Subscription() = default;
    explicit Subscription(std::weak_ptr<Link> link) : link_(std::move(link)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&& other) noexcept {
        reset();
        link_ = std::move(other.link_);
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (auto link = std::exchange(link_, {}).lock()) link->connected = false;
    }
    // Leaves the listener connected for the rest of the event's life.
    void detach() { link_.reset(); }
    explicit operator bool() const { return !link_.expired(); }

private:
    std::weak_ptr<Link> link_;
};

// Synchronous and re-entrant. A listener added during a dispatch first hears the next one; a listener
// removed during a dispatch is not called.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { clear(); }

    Subscription subscribe(Listener listener) {
        // Replaced, never changed, so that a running dispatch keeps the list it began with.
        auto next = std::make_shared<Slots>();
        if (slots_)
            for (const auto& slot : *slots_)
                if (slot->connected) next->push_back(slot);
        next->push_back(std::make_shared<Slot>(Slot{{}, std::move(listener)}));
        slots_ = next;
        return Subscription(next->back());
    }

    void raise(Args... args) const {
        if (const auto slots = slots_)
            for (const auto& slot : *slots)
                if (slot->connected) slot->listener(args...);
    }

    void clear() {
        if (const auto slots = std::exchange(slots_, nullptr))
            for (const auto& slot : *slots) slot->connected = false;
    }

private:
    struct Slot : Subscription::Link {
        Listener listener;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    std::shared_ptr<const Slots> slots_;
};

// A value that tells its listeners when it changes. A new listener hears the current value at once.
template <class T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T value) : value_(std::move(value)) {}

    const T& value() const { return value_; }

    void set(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        changed_.raise(value_);
    }

    Subscription subscribe(std::function<void(const T&)> listener) {
        Subscription subscription = changed_.subscribe(listener);
        listener(value_);
        return subscription;
    }

private:
    T value_{};
    Event<const T&> changed_;
};

} // namespace qv
