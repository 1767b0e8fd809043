// The option menu with its highlight, the dispatch to the displays, and the exit confirmation.
#include <array>
#include <string>
#include <string_view>

#include "core/keys.hpp"
#include "core/numeric.hpp"
#include "displays/display_table.hpp"
#include "shell/program.hpp"

namespace novalik {

namespace {

constexpr std::string_view title = "NOVALIK";
constexpr std::string_view instruction_line = "     >>> Kies en selecteer optie met pijltoetsen <<<";
constexpr std::string_view question = "        Bent u zeker ?";
constexpr std::string_view exit_line = " >>> ENTER = Niet stoppen <<<                       ";

constexpr std::string_view entry_tune = "p18l18o3ef+g+>c";
constexpr std::string_view confirm_tune = "l21o3c";
constexpr std::string_view farewell_tune = "p18l18o4c<g+f+ec";
constexpr std::string_view cancel_tune = "l21o3cp21gp21>c";

// The last entry, END, asks before the program ends.
constexpr int max_entry = static_cast<int>(std::tuple_size_v<decltype(ProgramValues::menu_labels)>) - 1;
constexpr int exit_entry = max_entry;
constexpr double redraw_throttle_s = 0.1;

// The keys the menu and its exit question act on, as the host is told them.
constexpr std::string_view menu_keys[] = {key_up, key_down, key_enter, key_left, key_right};
constexpr std::string_view confirm_keys[] = {key_enter};

void print_label(Console& con, const ProgramValues& program, int entry, int colour) {
  con.set_text_colour(colour);
  con.locate(entry + 8, 14);
  con.print_line(program.menu_labels[static_cast<std::size_t>(entry)]);
}

bool selects(std::string_view key) { return key == key_enter || key == key_left || key == key_right; }

}  // namespace

void run_menu(Console& con, ProgramValues& program) {
  con.show_screen({"menu", menu_keys});
  con.open_screen();
  con.clear_screen();
  con.set_text_colour(15);
  con.locate(5, 16);
  con.print_line(title);
  std::string underline;
  for (std::size_t i = 0; i < title.size(); ++i) underline += '*';
  con.locate(6, 16);
  con.print_line(underline);
  con.set_text_colour(7);
  for (int i = 0; i <= max_entry; ++i) {
    con.locate(i + 8, 14);
    con.print_line(program.menu_labels[static_cast<std::size_t>(i)]);
  }
  con.locate(28, 1);
  con.set_text_colour(3);
  con.print_line(instruction_line);
  con.play_tune(entry_tune);

  int highlighted_entry = static_cast<int>(program.last_choice);
  int target_entry = highlighted_entry;
  std::string last_key;
  float redraw_time = 0;
  // The first pass always draws the highlight, whatever the clock says.
  bool first_pass = true;

  for (;;) {
    // A key found waiting is thrown away; a pile-up of the same key is not redrawn for each.
    const std::string waiting = con.poll_key();
    const bool recent = elapsed_seconds(con.clock_seconds(), redraw_time) < redraw_throttle_s;
    if (first_pass || waiting != last_key || !recent) {
      redraw_time = con.clock_seconds();
      if (target_entry == -1) target_entry = max_entry;
      print_label(con, program, highlighted_entry, 7);
      highlighted_entry = target_entry;
      print_label(con, program, highlighted_entry, 11);
    }
    first_pass = false;

    for (;;) {
      con.wait_key();
      last_key = con.poll_key();
      if (key_down == last_key) {
        target_entry = (highlighted_entry + 1) % (max_entry + 1);
        break;
      }
      if (key_up == last_key) {
        target_entry = (highlighted_entry - 1) % (max_entry + 1);
        break;
      }
      if (!selects(last_key)) continue;

      program.last_choice = static_cast<float>(highlighted_entry);
      if (highlighted_entry != exit_entry) {
        // An entry without a display is " -> omtrent NOVALIK...": the help pages again.
        if (const Display* display = display_at_label(highlighted_entry)) {
          run_display(con, *display, program);
        } else {
          show_help(con);
        }
        return;
      }

      con.show_screen({"confirm", confirm_keys});
      con.play_tune(confirm_tune);
      con.set_text_colour(3);
      con.locate(28, 5);
      con.print_line(exit_line);
      con.set_text_colour(15);
      con.locate(25, 5);
      con.print_line(question);
      con.wait_key();
      last_key = con.poll_key();
      if (last_key != key_enter) {
        con.play_tune(farewell_tune);
        con.terminate();
      }
      con.set_text_colour(0);
      con.locate(25, 5);
      con.print_line(question);
      con.locate(28, 1);
      con.set_text_colour(3);
      con.print_line(instruction_line);
      con.play_tune(cancel_tune);
      con.show_screen({"menu", menu_keys});
    }
  }
}

}  // namespace novalik
