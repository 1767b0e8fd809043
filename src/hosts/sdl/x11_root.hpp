// The root window of the X display, for a screensaver drawn on the desktop itself (--root).
#pragma once

namespace novalik::x11 {

// The root window of the default screen of the display that DISPLAY names; 0 when none opens.
unsigned long root_window();

}  // namespace novalik::x11
