#pragma once
// A repeating deadline on a fixed grid of times, for what a client sends at a rate (pings, view streams).
// Each send moves the deadline on by whole intervals, so frames that do not divide the interval do not
// stretch it (no drift), and after a stall only one send is due, not a burst of the missed ones.

#include <cmath>

class SendSchedule {
public:
    // Whether a send is due at `now` (seconds); when it is, the next deadline is the first grid time after
    // `now`.
    bool Due(double now, double interval) {
        if (interval <= 0.0 || now + EPSILON < next) return false;
        next += interval;
        if (next <= now + EPSILON) next += interval * std::floor((now + EPSILON - next) / interval + 1.0);
        return true;
    }
    double Next() const { return next; }

private:
    static constexpr double EPSILON = 1e-9;  // the engine's frame times are sums of float steps
    double next = 0.0;
};
