// Why no window opens, as the hosts say it: the program's own reasons in the command line's
// language, English in what(), and a library's reason as it came.
#include <gtest/gtest.h>

#include "core/lang.hpp"
#include "hosts/common/terminal_lines.hpp"

namespace novalik {
namespace {

TEST(WindowError, OwnReasonsAreTranslatedAndOutsideOnesKept) {
  const WindowError own(N_("geen X-venster {1}"), {"0x5"});
  EXPECT_STREQ(own.what(), "no X window 0x5");
  EXPECT_EQ(own.in(Lang::nl), "geen X-venster 0x5");
  EXPECT_EQ(own.in(lang_named("de").value()), "kein X-Fenster 0x5");
  // A reason the program did not write stays as the library gave it, in every language.
  const WindowError outside("Could not initialize EGL {1}");
  EXPECT_STREQ(outside.what(), "Could not initialize EGL {1}");
  EXPECT_EQ(outside.in(lang_named("de").value()), "Could not initialize EGL {1}");
}

}  // namespace
}  // namespace novalik
