// The local time of day, as the program's clock reads it.
#pragma once

#include <chrono>

namespace novalik {

// Seconds since local midnight at `now`, in whole hundredths (the fraction truncated).
float seconds_since_midnight(std::chrono::system_clock::time_point now);

}  // namespace novalik
