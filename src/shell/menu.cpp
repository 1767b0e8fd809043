// The option menu with its highlight, the dispatch to the displays, and the exit confirmation.
#include <string>
#include <string_view>

#include "core/keys.hpp"
#include "core/numeric.hpp"
#include "displays/display_table.hpp"
#include "shell/program.hpp"

namespace novalik {

namespace {

constexpr std::string_view title = "NOVALIK";
// TRANSLATORS: The menu's last line, row 28 from column 1: at most 80 cells.
constexpr std::string_view instruction_line = N_("     >>> Kies en selecteer optie met pijltoetsen <<<");
// TRANSLATORS: The question before the end, row 25 from column 5: at most 76 cells.
constexpr std::string_view question = N_("        Bent u zeker ?");
// TRANSLATORS: The question's key line, over the menu's last line from column 5: at most 76 cells.
// Its trailing blanks hide the rest of that line; the program adds more where that is longer.
constexpr std::string_view exit_line = N_(" >>> ENTER = Niet stoppen <<<                       ");

constexpr std::string_view entry_tune = "p18l18o3ef+g+>c";
constexpr std::string_view confirm_tune = "l21o3c";
constexpr std::string_view farewell_tune = "p18l18o4c<g+f+ec";
constexpr std::string_view cancel_tune = "l21o3cp21gp21>c";

constexpr double redraw_throttle_s = 0.1;
constexpr int exit_column = 5;
constexpr int label_colour = 7;
constexpr int highlight_colour = 11;

// The keys the menu and its exit question act on, and what they do, as the host is told them.
constexpr std::string_view menu_keys[] = {key_up, key_down, key_enter, key_left, key_right};
constexpr std::string_view moving_keys[] = {key_up, key_down};
constexpr std::string_view selecting_keys[] = {key_enter, key_left, key_right};
constexpr KeyUse menu_uses[] = {{moving_keys, N_("kiezen")}, {selecting_keys, N_("selecteren")}};
constexpr std::string_view confirm_keys[] = {key_enter};
constexpr KeyUse confirm_uses[] = {{confirm_keys, N_("niet stoppen")}};
constexpr ScreenShown menu_screen = {.name = "menu",
                                     .keys = menu_keys,
                                     .title = N_("menu: kies een weergave"),
                                     .uses = menu_uses,
                                     .chosen_colour = highlight_colour};
constexpr ScreenShown confirm_screen = {
    .name = "confirm", .keys = confirm_keys, .title = N_("stoppen?"), .uses = confirm_uses, .other = N_("stoppen")};

void print_label(Console& con, const ProgramValues& program, int entry, int colour) {
  con.set_text_colour(colour);
  con.locate(entry + 8, 14);
  con.print_line(con.tr(program.menu_labels[static_cast<std::size_t>(entry)]));
}

void draw_menu(Console& con, const ProgramValues& program) {
  con.open_screen();
  con.clear_screen();
  con.set_text_colour(15);
  con.locate(5, 16);
  con.print_line(title);
  con.locate(6, 16);
  con.print_line(std::string(title.size(), '*'));
  con.set_text_colour(label_colour);
  for (std::size_t i = 0; i < program.menu_labels.size(); ++i) {
    con.locate(static_cast<int>(i) + 8, 14);
    con.print_line(con.tr(program.menu_labels[i]));
  }
  con.locate(28, 1);
  con.set_text_colour(3);
  con.print_line(con.tr(instruction_line));
}

// The exit line starts at column 5 over the instruction line from column 1; its trailing
// spaces hide whatever of that line it does not cover with words, in any language.
std::string covering_exit_line(const Console& con) {
  std::string line(con.tr(exit_line));
  const std::size_t instruction_end = char_count(con.tr(instruction_line));
  const std::size_t reach = static_cast<std::size_t>(exit_column - 1) + char_count(line);
  if (instruction_end > reach) line.append(instruction_end - reach, ' ');
  return line;
}

bool selects(std::string_view key) { return key == key_enter || key == key_left || key == key_right; }

// The entry an arrow moves the highlight to, wrapping at both ends.
int moved_entry(int entry, std::string_view arrow, int entries) {
  return (entry + (arrow == key_down ? 1 : entries - 1)) % entries;
}

// Asks "Bent u zeker ?": Enter puts the menu back as it was, any other key ends the program.
void confirm_exit(Console& con) {
  con.show_screen(confirm_screen);
  con.play_tune(confirm_tune);
  con.set_text_colour(3);
  con.locate(28, exit_column);
  con.print_line(covering_exit_line(con));
  con.set_text_colour(15);
  con.locate(25, 5);
  con.print_line(con.tr(question));
  con.wait_key();
  if (con.poll_key() != key_enter) {
    con.play_tune(farewell_tune);
    con.terminate();
  }
  con.set_text_colour(0);
  con.locate(25, 5);
  con.print_line(con.tr(question));
  con.locate(28, 1);
  con.set_text_colour(3);
  con.print_line(con.tr(instruction_line));
  con.play_tune(cancel_tune);
  con.show_screen(menu_screen);
}

}  // namespace

void run_menu(Console& con, ProgramValues& program) {
  con.show_screen(menu_screen);
  draw_menu(con, program);
  con.play_tune(entry_tune);

  const int entries = static_cast<int>(program.menu_labels.size());
  const int exit_entry = entries - 1;  // END asks before the program ends
  const int help_entry = entries - 2;  // the help pages again
  int highlighted_entry = static_cast<int>(program.last_choice);
  int target_entry = highlighted_entry;
  std::string last_key;
  float redraw_time = 0;
  bool first_pass = true;  // draws the highlight whatever the clock says
  bool moved = true;       // an arrow was read since the highlight was last considered

  for (;;) {
    if (moved) {
      // A key found waiting is thrown away; a pile-up of the same key is not redrawn for each.
      const std::string waiting = con.poll_key();
      const bool recent = elapsed_seconds(con.clock_seconds(), redraw_time) < redraw_throttle_s;
      if (first_pass || waiting != last_key || !recent) {
        redraw_time = con.clock_seconds();
        print_label(con, program, highlighted_entry, label_colour);
        highlighted_entry = target_entry;
        print_label(con, program, highlighted_entry, highlight_colour);
      }
      first_pass = false;
    }

    con.wait_key();
    last_key = con.poll_key();
    moved = last_key == key_down || last_key == key_up;
    if (moved) {
      target_entry = moved_entry(highlighted_entry, last_key, entries);
    } else if (selects(last_key)) {
      program.last_choice = static_cast<float>(highlighted_entry);
      if (highlighted_entry == exit_entry) {
        confirm_exit(con);  // returns only when the user stays; the menu waits on
      } else if (highlighted_entry == help_entry) {
        show_help(con);
        return;
      } else {
        run_display(con, display_table[highlighted_entry], program);
        return;
      }
    }
  }
}

}  // namespace novalik
