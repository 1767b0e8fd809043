// The local time of day, as the program's clock reads it.
#include "core/wall_clock.hpp"

#include <ctime>

namespace novalik {

float seconds_since_midnight(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const auto whole = floor<seconds>(now.time_since_epoch());
  const auto centis = duration_cast<milliseconds>(now.time_since_epoch() - whole).count() / 10;
  const auto t = static_cast<std::time_t>(whole.count());
  std::tm local{};
  localtime_r(&t, &local);
  const long long hundredths = (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec) * 100L + centis;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

}  // namespace novalik
