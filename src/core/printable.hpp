// Outside text made fit for a one-line message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace novalik {

// `text` as an error line may show it: control characters (C0, DEL, C1), the bidirectional
// marks, embeddings, overrides and isolates, the line and paragraph separators, and bytes that
// are not UTF-8 written \xHH, so the line stays one line of valid UTF-8 in the order it was given.
// At most `limit` bytes of `text` are taken, never part of a character; `*used` (when given)
// says how many were.
std::string printable(std::string_view text, std::size_t limit = std::string_view::npos, std::size_t* used = nullptr);

}  // namespace novalik
