#pragma once
// Multicast events. Handlers receive the sender and the arguments and run in subscription order.
//
//   Event<MouseEventArgs> MouseDown;
//   auto token = control.MouseDown += [](Object* sender, MouseEventArgs& e) { ... };
//   control.MouseDown -= token;
//   Subscription s = control.MouseDown.Subscribe(handler);   // unsubscribes when destroyed
//
// A handler may subscribe or unsubscribe (itself or others) while the event is raised: the
// raise walks a snapshot, and handlers removed during the raise are not called afterwards.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Toolkit/Object.h"

namespace Toolkit {

class EventArgs {
public:
    virtual ~EventArgs() = default;
    static EventArgs& Empty() {
        static EventArgs empty;
        return empty;
    }
};

class CancelEventArgs : public EventArgs {
public:
    explicit CancelEventArgs(bool cancel = false) : m_cancel(cancel) {}
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }

private:
    bool m_cancel;
};

class HandledEventArgs : public EventArgs {
public:
    bool Handled() const { return m_handled; }
    void SetHandled(bool value) { m_handled = value; }

private:
    bool m_handled = false;
};

using EventToken = std::uint64_t;

class Subscription;

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(EventToken token) = 0;
};
}  // namespace detail

// An RAII handle: unsubscribes its handler when destroyed or reset. Safe if the event died first.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, EventToken token) : m_core(std::move(core)), m_token(token) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_core = std::move(other.m_core);
            m_token = other.m_token;
            other.m_token = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (auto core = m_core.lock(); core && m_token) core->Remove(m_token);
        m_core.reset();
        m_token = 0;
    }
    bool Active() const { return m_token != 0 && !m_core.expired(); }

private:
    std::weak_ptr<detail::EventCore> m_core;
    EventToken m_token = 0;
};

template <typename TArgs = EventArgs>
class Event {
public:
    using Handler = std::function<void(Object* sender, TArgs& e)>;

    Event() : m_core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }
    void operator-=(EventToken token) { m_core->Remove(token); }

    EventToken Add(Handler handler) {
        if (!handler) return 0;
        EventToken token = ++m_core->next;
        m_core->entries.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }
    Subscription Subscribe(Handler handler) { return Subscription(m_core, Add(std::move(handler))); }
    void Remove(EventToken token) { m_core->Remove(token); }
    void Clear() { m_core->entries.clear(); }
    std::size_t HandlerCount() const { return m_core->entries.size(); }
    bool Empty() const { return m_core->entries.empty(); }

    // Calls every handler with the sender. Only the owner's OnX(e) should call this.
    void Raise(Object* sender, TArgs& e) const {
        auto core = m_core;  // keeps the list alive if the owner is destroyed inside a handler
        auto snapshot = core->entries;
        for (auto& entry : snapshot) {
            if (!core->Contains(entry.token)) continue;
            (*entry.handler)(sender, e);
        }
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> entries;
        EventToken next = 0;
        void Remove(EventToken token) override {
            entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.token == token; }),
                          entries.end());
        }
        bool Contains(EventToken token) const {
            return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.token == token; });
        }
    };
    std::shared_ptr<Core> m_core;
};

using EventHandler = Event<EventArgs>;

}  // namespace Toolkit
