#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// A value or the error that stopped it: failures travel as values, never as exceptions.
template <typename T, typename E> class Result {
public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Result(E error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }

    bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const E& error() const& { return std::get<1>(m_state); }
    E&& error() && { return std::get<1>(std::move(m_state)); }

    // The value passed through `function`, or the same error.
    template <typename F> auto transform(F&& function) && -> Result<std::invoke_result_t<F, T&&>, E>
    {
        if (hasValue())
            return std::forward<F>(function)(std::move(*this).value());
        return std::move(*this).error();
    }

private:
    std::variant<T, E> m_state;
};
