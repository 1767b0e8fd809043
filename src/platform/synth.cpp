// placeholder synth
#include "platform/synth.hpp"

namespace novalik {

std::vector<std::int16_t> render_tune(const std::vector<Tone>&, int) { return {}; }

}  // namespace novalik
