// placeholder text grid
#include "platform/text.hpp"

namespace novalik {

void draw_cell(Framebuffer&, int, int, unsigned char, int) {}
std::string format_number_field(double) { return "  0"; }

}  // namespace novalik
