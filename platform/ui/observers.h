/*
 * Ties the life of a listener to a handle. Observers holds the list in shared state, and subscribe
 * returns a Subscription with a weak pointer to that state and a function that removes the one
 * entry. Events go to the listeners in the order they subscribed.
 */
#pragma once
// A list of listeners that a renderer subscribes to. A Subscription removes its listener when
// it goes, and stays safe when the observed object went first.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> list, std::function<void()> remove)
        : list_(std::move(list)), remove_(std::move(remove)) {}
    // The members start out empty, so the reset in the assignment finds nothing to remove.
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            list_ = std::move(other.list_);
            remove_ = std::move(other.remove_);
            // A moved-from std::function may still hold its target; emptying it leaves the removal
            // to the new owner alone.
            other.remove_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (remove_ && !list_.expired()) remove_();
        remove_ = nullptr;
        list_.reset();
    }

private:
    std::weak_ptr<void> list_;
    std::function<void()> remove_;
};

template <class Event>
class Observers {
public:
    using Listener = std::function<void(const Event&)>;

    Observers() : state_(std::make_shared<State>()) {}

    [[nodiscard]] Subscription subscribe(Listener listener) {
        const int id = ++state_->nextId;
        state_->listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
        std::weak_ptr<State> weak = state_;
        // Capturing the state weakly keeps a subscription from prolonging the life of the list.
        return Subscription(weak, [weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->listeners, [id](const auto& e) { return e.first == id; });
        });
    }

    // Listeners may subscribe or unsubscribe while they are told.
    void notify(const Event& event) const {
        if (state_->listeners.empty()) return;
        // The copy shares ownership of the listeners: one removed during the round still exists
        // and is still called, and one added waits for the next event.
        auto copy = state_->listeners;
        for (const auto& entry : copy) (*entry.second)(event);
    }

private:
    struct State {
        int nextId = 0;
        std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners;
    };
    std::shared_ptr<State> state_;
};

}  // namespace ui
