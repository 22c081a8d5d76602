#pragma once
// Records the raises of one event: the sender and, optionally, a value taken from the arguments at
// the time of the raise. Unsubscribes when destroyed.
//
//   TestSupport::EventSpy clicks(button.Click);
//   TestSupport::EventSpy<Toolkit::MouseEventArgs, Toolkit::Point> downs(view.MouseDown,
//       [](const Toolkit::MouseEventArgs& e) { return e.Location(); });
//   EXPECT_EQ(downs.Count(), 1);  EXPECT_EQ(downs.Last().value, (Toolkit::Point{3, 4}));
#include <cstddef>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

#include "Toolkit/Event.h"

namespace TestSupport {

template <typename TArgs, typename TRecord = std::monostate>
class EventSpy {
public:
    struct Call {
        Toolkit::Object* sender;
        TRecord value;
    };

    explicit EventSpy(Toolkit::Event<TArgs>& event, std::function<TRecord(const TArgs&)> capture = nullptr)
        : m_capture(std::move(capture)),
          m_subscription(event.Subscribe([this](Toolkit::Object* sender, TArgs& e) { Record(sender, e); })) {}
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    int Count() const { return int(m_calls.size()); }
    bool Empty() const { return m_calls.empty(); }
    const Call& operator[](std::size_t i) const { return m_calls.at(i); }
    const Call& Last() const { return m_calls.back(); }
    const std::vector<Call>& Calls() const { return m_calls; }
    std::vector<TRecord> Values() const {
        std::vector<TRecord> values;
        for (const Call& c : m_calls) values.push_back(c.value);
        return values;
    }
    void Clear() { m_calls.clear(); }

private:
    void Record(Toolkit::Object* sender, TArgs& e) {
        if constexpr (std::is_default_constructible_v<TRecord>) {
            if (!m_capture) {
                m_calls.push_back(Call{sender, TRecord{}});
                return;
            }
        }
        m_calls.push_back(Call{sender, m_capture(e)});
    }

    std::function<TRecord(const TArgs&)> m_capture;
    std::vector<Call> m_calls;
    Toolkit::Subscription m_subscription;
};

}  // namespace TestSupport
