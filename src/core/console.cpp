// The services over the framebuffer, the key buffer and the host, each optionally traced.
#include "core/console.hpp"

#include "core/text.hpp"
#include "core/trace.hpp"

namespace novalik {

namespace {

// Never returns, so a check that calls it needs no else: the lines after it run only with good
// values.
[[noreturn]] void service_error(const std::string& message) { throw ServiceError{message}; }

// The trace lines of the services a display calls many times a frame, kept out of line so an
// untraced call is a test and the drawing.
template <typename... Ints>
[[gnu::cold, gnu::noinline]] void trace_call(std::ostream& out, const char* name, Ints... values) {
  // The fold below writes the values from left to right, so the line lists them in the order of
  // the call's arguments.
  TraceLine line(out, name);
  (line.number(values), ...);
  line.end();
}

}  // namespace

// Wraps the list in a function that owns it and its own position. Once the values are used up it
// gives nullopt, which random_unit_other turns into RandomExhausted; with an empty list the first
// draw there throws.
void Console::use_scripted_random(std::vector<float> values) {
  use_scripted_random([values = std::move(values), next = std::size_t{0}]() mutable -> std::optional<float> {
    if (next == values.size()) return std::nullopt;
    return values[next++];
  });
}

// Replaces any earlier script. An empty function ends scripting, since random_unit_other tests for
// one and otherwise asks the generator.
void Console::use_scripted_random(std::function<std::optional<float>()> next) { scripted_random_ = std::move(next); }

// Hands the host a translated copy and leaves the caller's screen untouched. The title and the
// uses rest in members, which the next call overwrites.
void Console::show_screen(const ScreenShown& screen) {
  ScreenShown shown = screen;
  // Kept: a screen's title may be made for the occasion ("page 2 of 3"), and the host may read it later.
  shown_title_ = tr(screen.title);
  shown.title = shown_title_;
  shown.other = tr(screen.other);
  shown.lang = lang_;
  shown_uses_.assign(screen.uses.begin(), screen.uses.end());
  // Translated in the console's own list, before that list is put into `shown`.
  for (KeyUse& use : shown_uses_) use.does = tr(use.does);
  shown.uses = shown_uses_;
  host_.show_screen(shown);
}

void Console::open_screen() {
  if (trace_built && trace_) TraceLine(*trace_, "open_screen").end();
}

// Pixels, text grid and cursor are reset together, so the grid keeps matching what is on the
// screen. The text colour stays as it was set.
void Console::clear_screen() {
  if (trace_built && trace_) TraceLine(*trace_, "clear_screen").end();
  screen_.fill(0);
  text_.clear();
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void Console::set_text_colour(int colour) {
  // Traced before the check, so a refused call still leaves its line in the trace.
  if (trace_built && trace_) TraceLine(*trace_, "set_text_colour").number(colour).end();
  if (colour < 0 || colour > 15) {
    service_error("set_text_colour: colour " + std::to_string(colour) + " is not in 0..15");
  }
  text_colour_ = colour;
}

// Rows and columns count from 1. A position off the grid throws before either is stored, so the
// cursor stays where it was.
void Console::locate(int row, int column) {
  if (trace_built && trace_) TraceLine(*trace_, "locate").number(row).number(column).end();
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) {
    service_error("locate: row " + std::to_string(row) + ", column " + std::to_string(column) +
                  " is off the 80x30 text grid");
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

void Console::print_cells(std::string_view text) {
  // A text longer than the row goes on at column 1 of the next row, as on the PC screen. Each
  // character takes one cell, drawn with the font's glyph for it.
  for_each_char(text, [&](char32_t c) {
    // The wrap waits for the next character. From column 1, 80 characters leave the cursor at
    // column 81 without wrapping, and the line end below moves it down one row; an 81st character
    // would go to column 1 of the next row.
    if (cursor_column_ > text_columns) {
      cursor_column_ = 1;
      ++cursor_row_;
    }
    // Tested after the wrap and before drawing, so no cell below the grid is touched; the
    // characters already drawn stay.
    if (cursor_row_ > text_rows) service_error("print_line: the text runs below row 30 of the text grid");
    draw_cell(screen_, cursor_row_, cursor_column_, glyph_for(c), text_colour_);
    // The character is kept beside its pixels, in the same cell and colour, because wait_key hands
    // the host this grid.
    text_.put(cursor_row_, cursor_column_, c, text_colour_);
    ++cursor_column_;
  });
  // Catches an empty text, for which the loop's check never runs. Printing on row 30 is fine and
  // leaves the cursor at row 31; it is the next print that fails, unless locate or clear_screen
  // moves the cursor first.
  if (cursor_row_ > text_rows) service_error("print_line: the cursor is below row 30 of the text grid");
  ++cursor_row_;
  cursor_column_ = 1;
}

void Console::print_line(std::string_view text) {
  // The trace line is written here and not in print_cells, so a number field is traced once, under
  // its own name and with its value instead of its text.
  if (trace_built && trace_) TraceLine(*trace_, "print_line").quoted(text).end();
  print_cells(text);
}

void Console::print_number_field(int value) {
  if (trace_built && trace_) TraceLine(*trace_, "print_number_field").number(value).end();
  print_cells(format_number_field(value));
}

void Console::print_number_field(float value) {
  if (trace_built && trace_) TraceLine(*trace_, "print_number_field").single(value).end();
  print_cells(format_number_field(value));
}

// Uses trace_ without a test, so a trace must be set before this is called.
void Console::trace_ints(const char* name, std::initializer_list<int> values) const {
  TraceLine line(*trace_, name);
  for (const int v : values) line.number(v);
  line.end();
}

void Console::draw_box(int x1, int y1, int x2, int y2, int colour) {
  if (trace_built && trace_) trace_call(*trace_, "draw_box", x1, y1, x2, y2, colour);
  // The namespace is needed: a bare draw_box would find this member, which takes no framebuffer.
  novalik::draw_box(screen_, x1, y1, x2, y2, colour);
}

void Console::draw_circle(int x, int y, float radius, int colour) {
  // Does not go through trace_call, which writes each value with number(); the radius is a float
  // and needs single().
  if (trace_built && trace_) TraceLine(*trace_, "draw_circle").number(x).number(y).single(radius).number(colour).end();
  novalik::draw_circle(screen_, x, y, radius, colour);
}

void Console::flood_fill(int x, int y, int fill, int border) {
  if (trace_built && trace_) trace_call(*trace_, "flood_fill", x, y, fill, border);
  novalik::flood_fill(screen_, x, y, fill, border, fill_scratch_);
}

void Console::play_tune(std::string_view music) {
  if (trace_built && trace_) TraceLine(*trace_, "play_tune").quoted(music).end();
  std::vector<Tone> tones;
  try {
    // The whole text is parsed before the host hears of it, so a mistake near the end means that
    // no tone is played.
    tones = parse_music(music);
  } catch (const MusicError& e) {
    service_error("play_tune: " + e.message + " of the music text " + quote_text(music));
  }
  host_.play_tune(tones, keys_, screen_);
}

std::string Console::poll_key() {
  // The host is polled before the pop, so a key it adds now can be returned by this same call. At
  // most one pop is made a call; other keys wait in the buffer.
  host_.poll(keys_, screen_);
  std::string key = keys_.pop();
  if (trace_built && trace_) TraceLine(*trace_, "poll_key ->").quoted(key).end();
  return key;
}

void Console::wait_key() {
  if (trace_built && trace_) TraceLine(*trace_, "wait_key").end();
  // The host gets the text before the wait begins, while the screen it belongs to is still
  // showing.
  host_.text_shown(text_);
  host_.wait_key(keys_, screen_);
}

float Console::clock_seconds() {
  const float seconds = host_.clock_seconds();
  if (trace_built && trace_) TraceLine(*trace_, "clock_seconds ->").single(seconds).end();
  return seconds;
}

float Console::random_unit_other() {
  float value;
  if (scripted_random_) {
    const std::optional<float> next = scripted_random_();
    // Thrown before the trace line, so a draw that found no value leaves none.
    if (!next) throw RandomExhausted{};
    value = *next;
  } else {
    // Reached only without a script; scripted draws do not advance the generator.
    value = random_.next_unit();
  }
  if (trace_built && trace_) TraceLine(*trace_, "random_unit ->").single(value).end();
  return value;
}

void Console::seed_random(double seed) {
  if (trace_built && trace_) TraceLine(*trace_, "seed_random").real(seed).end();
  // Seeds the generator alone: while a script is set, the values drawn stay the script's.
  random_.seed(seed);
}

void Console::terminate() {
  // Must come before the throw, which is the only way out of this method.
  if (trace_built && trace_) TraceLine(*trace_, "terminate").end();
  throw Terminated{};
}

}  // namespace novalik
