#pragma once

#include <functional>
#include <memory>
#include <utility>

// A one-time answer to the updater (a reply, an acknowledgement, a cancellation). Copies share one
// answer: the first call counts and later calls do nothing. When the last copy goes away unanswered,
// the fallback runs, so a driver that drops an answer can never leave the updater waiting forever.
template <typename... Args> class UpdateResponse {
public:
    using Handler = std::function<void(Args...)>;

    UpdateResponse() = default;
    explicit UpdateResponse(Handler handler, std::function<void()> fallback = {})
        : m_state(std::make_shared<State>(std::move(handler), std::move(fallback)))
    {
    }

    // False for an empty response and once the response has been given.
    bool isPending() const { return m_state && !m_state->answered; }

    void operator()(Args... args) const
    {
        if (!isPending())
            return;
        m_state->answered = true;
        if (m_state->handler)
            m_state->handler(args...);
    }

private:
    struct State {
        State(Handler h, std::function<void()> f)
            : handler(std::move(h))
            , fallback(std::move(f))
        {
        }
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State()
        {
            if (!answered && fallback)
                fallback();
        }

        Handler handler;
        std::function<void()> fallback;
        bool answered = false;
    };

    std::shared_ptr<State> m_state;
};
