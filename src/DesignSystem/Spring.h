#pragma once

// A damped harmonic oscillator of unit mass moving from 0 to 1, given as response (the period of the
// undamped spring, in seconds) and damping fraction (1 is critical damping: no overshoot).
class Spring {
public:
    Spring(double response, double dampingFraction);

    double response() const { return m_response; }
    double dampingFraction() const { return m_damping; }

    // Position at the given time in seconds: 0 at the start, 1 at rest, above 1 while overshooting.
    double value(double seconds) const;

    // Seconds after which the position stays within a thousandth of the distance from rest.
    double settlingDuration() const;

private:
    double deviation(double seconds) const;
    double deviationBound(double seconds) const;

    double m_response;
    double m_damping;
    double m_omega;
};
