// The compressor behind the PNG stand-in. Its choices (hash chains, lazy matching, when a block
// ends, how trees are built and lengths limited) follow the system zlib's, so the bytes match.
// This half finds the matches; zlib_trees.cpp codes the blocks.
#include "zlib_stream.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "zlib_state.hpp"

namespace novalik {

// Turns input bytes into literals and back-references and hands them to tally, flushing a block
// when tally reports it full. write points the state at the new input and runs deflate_slow, which
// asks fill_window for data, looks up earlier strings through the head and prev chains, and lets
// longest_match pick a candidate. The window, the chains and an undecided match live in State
// between calls, so input may arrive in pieces; only a finishing call drains the lookahead and
// appends the checksum.
void ZlibStream::State::fill_window() {
  do {
    unsigned more = window_size - lookahead - strstart;
    // Once strstart is this far in, the window slides down by w_size and the stored positions drop
    // with it. Table entries that would fall below zero become 0, which deflate_slow and
    // longest_match take as no candidate.
    if (strstart >= w_size + max_dist()) {
      std::memcpy(window.data(), window.data() + w_size, w_size - more);
      match_start -= w_size;
      strstart -= w_size;
      block_start -= static_cast<long>(w_size);
      if (insert > strstart) insert = strstart;
      for (auto* table : {&head, &prev}) {
        for (auto& m : *table) m = static_cast<std::uint16_t>(m >= w_size ? m - w_size : 0);
      }
      more += w_size;
    }
    if (avail_in == 0) break;
    const auto n = static_cast<unsigned>(std::min<std::size_t>(avail_in, more));
    std::memcpy(window.data() + strstart + lookahead, next_in, n);
    for (unsigned i = 0; i < n; ++i) {
      adler_a = (adler_a + next_in[i]) % 65521U;
      adler_b = (adler_b + adler_a) % 65521U;
    }
    next_in += n;
    avail_in -= n;
    lookahead += n;
    if (lookahead + insert >= min_match) {
      unsigned str = strstart - insert;
      ins_h = window[str];
      update_hash(window[str + 1]);
      while (insert != 0) {
        update_hash(window[str + min_match - 1]);
        prev[str & w_mask] = head[ins_h];
        head[ins_h] = static_cast<std::uint16_t>(str);
        ++str;
        --insert;
        if (lookahead + insert < min_match) break;
      }
    }
  } while (lookahead < min_lookahead && avail_in != 0);
  // Bytes past the data read as zero, as far as a match can look.
  if (high_water < window_size) {
    const unsigned long curr = strstart + static_cast<unsigned long>(lookahead);
    if (high_water < curr) {
      const unsigned long init = std::min<unsigned long>(window_size - curr, max_match);
      std::memset(window.data() + curr, 0, init);
      high_water = curr + init;
    } else if (high_water < curr + max_match) {
      const unsigned long init = std::min<unsigned long>(curr + max_match - high_water, window_size - high_water);
      std::memset(window.data() + high_water, 0, init);
      high_water += init;
    }
  }
}

unsigned ZlibStream::State::longest_match(unsigned cur_match) {
  unsigned chain_length = max_chain;
  const unsigned char* scan = window.data() + strstart;
  // Starting from the held match's length means only a strictly longer one replaces it; otherwise
  // that length comes back and the caller keeps the earlier match.
  unsigned best_len = prev_length;
  unsigned nice = nice_length;
  const unsigned limit = strstart > max_dist() ? strstart - max_dist() : 0;
  if (prev_length >= good_match) chain_length >>= 2;
  if (nice > lookahead) nice = lookahead;
  do {
    const unsigned char* match = window.data() + cur_match;
    // Bytes at the end of the best length are tried first, since a candidate differing there
    // cannot be longer; continue still steps to the next chain entry.
    if (match[best_len] != scan[best_len] || match[best_len - 1] != scan[best_len - 1] || match[0] != scan[0] ||
        match[1] != scan[1]) {
      continue;
    }
    // The third bytes agree whenever the hashes and the first two do.
    unsigned len = 3;
    while (len < max_match && scan[len] == match[len]) ++len;
    if (len > best_len) {
      match_start = cur_match;
      best_len = len;
      if (len >= nice) break;
    }
  } while ((cur_match = prev[cur_match & w_mask]) > limit && --chain_length != 0);
  // A match may run on into the zeroed bytes past the input, so its length is clipped.
  return best_len <= lookahead ? best_len : lookahead;
}

// Lazy matching: the match at one position is held until the next is searched. With 4 bytes
// matched at p and 5 at p + 1, p goes out as a literal and the longer match is held; with 4 or
// fewer at p + 1, the match at p is sent.
bool ZlibStream::State::deflate_slow(bool finish) {
  for (;;) {
    if (lookahead < min_lookahead) {
      fill_window();
      if (lookahead < min_lookahead && !finish) return false;
      if (lookahead == 0) break;
    }
    unsigned hash_head = 0;
    if (lookahead >= min_match) hash_head = insert_string(strstart);
    prev_length = match_length;
    prev_match = match_start;
    match_length = min_match - 1;
    if (hash_head != 0 && prev_length < max_lazy && strstart - hash_head <= max_dist()) {
      match_length = longest_match(hash_head);
      if (match_length <= 5 &&
          (strategy_filtered != 0 || (match_length == min_match && strstart - match_start > too_far))) {
        match_length = min_match - 1;
      }
    }
    if (prev_length >= min_match && match_length <= prev_length) {
      const unsigned max_insert = strstart + lookahead - min_match;
      const bool full = tally(strstart - 1 - prev_match, prev_length - min_match);
      // The match began one byte back, already taken from lookahead. For length 5, lookahead drops
      // by 4, and strstart moves 3 times in the loop and once after it.
      lookahead -= prev_length - 1;
      prev_length -= 2;
      do {
        if (++strstart <= max_insert) insert_string(strstart);
      } while (--prev_length != 0);
      match_available = false;
      match_length = min_match - 1;
      ++strstart;
      if (full) flush_block_here(false);
    } else if (match_available) {
      if (tally(0, window[strstart - 1])) flush_block_here(false);
      ++strstart;
      --lookahead;
    } else {
      match_available = true;
      ++strstart;
      --lookahead;
    }
  }
  if (match_available) {
    tally(0, window[strstart - 1]);
    match_available = false;
  }
  insert = strstart < min_match - 1 ? strstart : min_match - 1;
  flush_block_here(true);
  return true;
}

ZlibStream::ZlibStream(int window_bits, bool filtered) : s_(std::make_unique<State>(window_bits, filtered)) {}
// Defaulted here because unique_ptr needs the complete State to destroy it.
ZlibStream::~ZlibStream() = default;

void ZlibStream::write(const unsigned char* data, std::size_t n, bool finish, std::vector<unsigned char>& out) {
  State& s = *s_;
  s.out = &out;
  if (!s.header_written) {
    // Deflate with this window, level 6's flag, and the check that makes it a multiple of 31.
    unsigned header = (8U + (static_cast<unsigned>(s.w_bits - 8) << 4)) << 8;
    header |= 2U << 6;
    // With w_bits 15 the header so far is 0x7880, 3 over a multiple of 31, so 28 is added and the
    // bytes are 78 9c.
    header += 31 - header % 31;
    out.push_back(static_cast<unsigned char>(header >> 8));
    out.push_back(static_cast<unsigned char>(header));
    s.header_written = true;
  }
  s.next_in = data;
  s.avail_in = n;
  if (s.avail_in != 0 || s.lookahead != 0) s.deflate_slow(false);
  if (!finish) return;
  s.deflate_slow(true);
  const std::uint32_t adler = (s.adler_b << 16) | s.adler_a;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(adler >> shift));
}

}  // namespace novalik
