// The local time of day, as the program's clock reads it.
#include "core/wall_clock.hpp"

#include <ctime>

namespace novalik {

float seconds_since_midnight(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const auto whole = floor<seconds>(now.time_since_epoch());
  const auto centis = duration_cast<milliseconds>(now.time_since_epoch() - whole).count() / 10;
  const auto t = static_cast<std::time_t>(whole.count());
  // The displays read the clock every frame: the local time is worked out once a second.
  thread_local std::time_t known_t = -1;
  thread_local long known_day_s = 0;
  if (t != known_t || t == -1) {
    std::tm local{};
    localtime_r(&t, &local);
    known_day_s = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    known_t = t;
  }
  const long long hundredths = known_day_s * 100L + centis;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

}  // namespace novalik
