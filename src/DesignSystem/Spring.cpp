#include "DesignSystem/Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double restThreshold = 1e-3;
constexpr double longestSettling = 10.0;

} // namespace

Spring::Spring(double response, double dampingFraction)
    : m_response(std::isfinite(response) ? std::max(response, 0.0) : 0.0)
    // An undamped spring never comes to rest; the smallest damping keeps every animation finite.
    , m_damping(std::isfinite(dampingFraction) ? std::clamp(dampingFraction, 0.05, 10.0) : 1.0)
    , m_omega(m_response > 0 ? 2 * std::numbers::pi / m_response : 0)
{
}

double Spring::value(double seconds) const
{
    if (m_response <= 0 || seconds <= 0)
        return m_response <= 0 ? 1.0 : 0.0;
    return 1.0 - deviation(seconds);
}

double Spring::deviation(double t) const
{
    const double zeta = m_damping;
    const double w = m_omega;
    if (zeta < 1) {
        const double wd = w * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * w * t) * (std::cos(wd * t) + zeta * w / wd * std::sin(wd * t));
    }
    if (zeta == 1)
        return std::exp(-w * t) * (1 + w * t);
    const double root = std::sqrt(zeta * zeta - 1);
    const double r1 = -w * (zeta - root);
    const double r2 = -w * (zeta + root);
    return (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

// An upper bound of |deviation| from t on: the envelope while oscillating, the deviation itself otherwise
// (it only falls).
double Spring::deviationBound(double t) const
{
    if (m_damping < 1)
        return std::exp(-m_damping * m_omega * t) / std::sqrt(1 - m_damping * m_damping);
    return std::abs(deviation(t));
}

double Spring::settlingDuration() const
{
    if (m_response <= 0)
        return 0;
    double low = 0;
    double high = longestSettling;
    if (deviationBound(high) > restThreshold)
        return high;
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2;
        (deviationBound(middle) > restThreshold ? low : high) = middle;
    }
    return high;
}
