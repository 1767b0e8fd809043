// The compressor's state and the constants and tables its two halves share: the trees and
// block output (zlib_trees.cpp), and the matcher (zlib_stream.cpp). Only those include it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zlib_stream.hpp"

namespace novalik {

// Holds the limits, the fixed code tables and the working state of a DEFLATE compressor.
// insert_string links positions whose next three bytes hash alike, which gives the matcher its
// candidates. tally stores each literal or match and counts the codes it will need, so that trees
// can be fitted to the block, and send_bits packs finished codes into `out`. The State does not
// own `out` or `next_in`: `out` must point at a live vector before any bits are sent.
inline constexpr int min_match = 3;
inline constexpr int max_match = 258;
// Comes to 262. Since max_dist takes it off the window size, a window needs at least 9 bits.
inline constexpr int min_lookahead = max_match + min_match + 1;
inline constexpr int too_far = 4096;
inline constexpr int hash_bits = 15;  // memory level 8
inline constexpr unsigned hash_size = 1U << hash_bits;
inline constexpr unsigned hash_mask = hash_size - 1;
// Comes to 5, so three updates shift a byte right out of the 15-bit hash. The hash thus depends on
// the last three bytes alone, the length of the shortest match.
inline constexpr int hash_shift = (hash_bits + min_match - 1) / min_match;
inline constexpr unsigned lit_bufsize = 1U << 14;
// One symbol short of the buffer's end, at 16383 symbols of three bytes each.
inline constexpr unsigned sym_end = (lit_bufsize - 1) * 3;
// Level 6.
inline constexpr unsigned good_match = 8, max_lazy = 16, nice_length = 128, max_chain = 128;

inline constexpr int literals = 256;
inline constexpr int length_codes = 29;
// 256 literals, the end of block and 29 length codes make 286. A tree with that many leaves has
// 285 inner nodes, which heap_size has room for.
inline constexpr int l_codes = literals + 1 + length_codes;
inline constexpr int d_codes = 30;
inline constexpr int bl_codes = 19;
inline constexpr int heap_size = 2 * l_codes + 1;
inline constexpr int max_bits = 15;
inline constexpr int end_block = 256;

// The last entry is 0 because the longest match, 258, has a code to itself.
inline constexpr int extra_lbits[length_codes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr int extra_dbits[d_codes] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
inline constexpr int extra_blbits[bl_codes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
// The order in which a block header lists the lengths of the bit-length codes. Seldom used ones
// come late, so that a run of zeros at the end can be left out.
inline constexpr int bl_order[bl_codes] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Huffman codes are read from their top bit, while send_bits fills bytes from the low bit, so
// codes are stored reversed. The 3-bit code 110 becomes 011.
inline unsigned reverse_bits(unsigned code, int len) {
  unsigned r = 0;
  for (int i = 0; i < len; ++i, code >>= 1) r = (r << 1) | (code & 1);
  return r;
}

// Lengths are looked up less 3 and distances less 1, so both start at 0. Distances from 256 up
// share entries in steps of 128, which keeps the table at 512: for 300, 300 >> 7 is 2, and entry
// 258 holds code 16.
struct Tables {
  std::array<int, 256> length_code{};
  std::array<int, 512> dist_code{};
  std::array<int, length_codes> base_length{};
  std::array<int, d_codes> base_dist{};
  std::array<int, l_codes + 2> static_llen{};
  std::array<unsigned, l_codes + 2> static_lcode{};
  Tables() {
    int length = 0, code = 0;
    for (code = 0; code < length_codes - 1; ++code) {
      base_length[code] = length;
      for (int n = 0; n < (1 << extra_lbits[code]); ++n) length_code[length++] = code;
    }
    // The loop has filled all 256 entries and given the last to code 27. Length 258 takes it over
    // for code 28.
    length_code[length - 1] = code;
    int dist = 0;
    for (code = 0; code < 16; ++code) {
      base_dist[code] = dist;
      for (int n = 0; n < (1 << extra_dbits[code]); ++n) dist_code[dist++] = code;
    }
    // From code 16 on each code spans a multiple of 128 distances, so counting goes on in those
    // units, from 256 >> 7 = 2.
    dist >>= 7;
    for (; code < d_codes; ++code) {
      base_dist[code] = dist << 7;
      for (int n = 0; n < (1 << (extra_dbits[code] - 7)); ++n) dist_code[256 + dist++] = code;
    }
    std::array<int, max_bits + 1> count{};
    for (int n = 0; n < l_codes + 2; ++n) {
      static_llen[n] = n < 144 ? 8 : n < 256 ? 9 : n < 280 ? 7 : 8;
      ++count[static_llen[n]];
    }
    std::array<unsigned, max_bits + 1> next{};
    unsigned c = 0;
    // Gives each length its first code. With 24 codes of 7 bits and 152 of 8, they start at 0 for
    // 7 bits, 48 for 8 and 400 for 9.
    for (int bits = 1; bits <= max_bits; ++bits) next[bits] = c = (c + count[bits - 1]) << 1;
    // Symbols take codes in rising order within a length. The two past l_codes are counted only to
    // make the code complete.
    for (int n = 0; n < l_codes + 2; ++n) static_lcode[n] = reverse_bits(next[static_llen[n]]++, static_llen[n]);
  }
  int d_code(unsigned dist) const { return dist < 256 ? dist_code[dist] : dist_code[256 + (dist >> 7)]; }
};

// Built on the first call and shared by every stream after that.
inline const Tables& tables() {
  static const Tables t;
  return t;
}

// One Huffman tree as built for a block: frequencies, parents, lengths and codes of its nodes.
struct Tree {
  std::array<unsigned, heap_size> freq{};
  std::array<int, heap_size> dad{};
  std::array<int, heap_size> len{};
  std::array<unsigned, heap_size> code{};
  int max_code = 0;
};

struct TreeKind {
  const int* static_len;  // nullptr for the bit-length tree
  const int* extra;
  // The extra-bit table for lengths begins at symbol 257, not 0, so a symbol's place in `extra` is
  // its number less this base.
  int extra_base;
  int elems;
  int max_length;
};

struct ZlibStream::State {
  unsigned w_size, w_mask, window_size;
  int w_bits;
  int strategy_filtered;
  std::vector<unsigned char> window;
  // `prev` is indexed by position within the window and `head` by hash. Sixteen bits suffice, as a
  // window of 15 bits makes a buffer of 65536 bytes.
  std::vector<std::uint16_t> prev, head;
  unsigned ins_h = 0;
  long block_start = 0;
  // A length of 2, one below the shortest match, stands for no match.
  unsigned match_length = min_match - 1, prev_match = 0, strstart = 0, match_start = 0, lookahead = 0;
  unsigned prev_length = min_match - 1, insert = 0;
  bool match_available = false;
  unsigned long high_water = 0;
  const unsigned char* next_in = nullptr;
  std::size_t avail_in = 0;
  std::uint32_t adler_a = 1, adler_b = 0;
  bool header_written = false;
  // Trees and the symbols of the block.
  Tree ltree, dtree, bltree;
  std::array<int, heap_size> heap{};
  int heap_len = 0, heap_max = 0;
  std::array<int, heap_size> depth{};
  std::array<int, max_bits + 1> bl_count{};
  std::vector<unsigned char> sym_buf = std::vector<unsigned char>(std::size_t{lit_bufsize} * 3);
  unsigned sym_next = 0;
  unsigned long opt_len = 0, static_len = 0;
  std::uint32_t bi_buf = 0;
  int bi_valid = 0;
  std::vector<unsigned char>* out = nullptr;

  // The sizes are declared ahead of the vectors and so are set before the vectors use them. The
  // buffer is twice the window.
  State(int bits, bool filtered)
      : w_size(1U << bits),
        w_mask((1U << bits) - 1),
        window_size(2U << bits),
        w_bits(bits),
        strategy_filtered(filtered ? 1 : 0),
        window(window_size, 0),
        prev(w_size, 0),
        head(hash_size, 0) {
    init_block();
  }

  unsigned max_dist() const { return w_size - min_lookahead; }

  // --- bits out ---
  void send_bits(unsigned value, int length) {
    // `value` must have no bits above `length`, or they would spoil the bits that follow. Up to 7
    // bits may be waiting, so a call can add at most 25.
    bi_buf |= value << bi_valid;
    bi_valid += length;
    while (bi_valid >= 8) {
      out->push_back(static_cast<unsigned char>(bi_buf));
      bi_buf >>= 8;
      bi_valid -= 8;
    }
  }
  // Fills the last byte with zero bits, so that what follows starts on a byte boundary.
  void windup() {
    if (bi_valid > 0) out->push_back(static_cast<unsigned char>(bi_buf));
    bi_buf = 0;
    bi_valid = 0;
  }

  // --- trees ---
  void init_block();

  // Equal frequencies are settled by depth, the shallower node first, which keeps the tree from
  // growing deeper than it need.
  bool smaller(const Tree& t, int n, int m) const {
    return t.freq[n] < t.freq[m] || (t.freq[n] == t.freq[m] && depth[n] <= depth[m]);
  }

  void down_heap(const Tree& t, int k);

  void gen_bitlen(Tree& t, const TreeKind& kind);

  void gen_codes(Tree& t);

  void build_tree(Tree& t, const TreeKind& kind);

  // Counts (or sends) the run-length coded lengths of `t`, up to its max_code.
  void walk_lengths(Tree& t, int max_code, bool send);

  void send_code(int c, const Tree& t) { send_bits(t.code[c], t.len[c]); }

  void compress_block(bool fixed);

  void flush_block(const unsigned char* buf, unsigned long stored_len, bool last);

  void flush_block_here(bool last);

  // For a literal `dist` is 0 and `lc` the byte; for a match `lc` is the length less 3. Length 10
  // at distance 301 stores 0x2d, 0x01, 7 and counts length symbol 264 and distance code 16.
  bool tally(unsigned dist, unsigned lc) {
    sym_buf[sym_next++] = static_cast<unsigned char>(dist);
    sym_buf[sym_next++] = static_cast<unsigned char>(dist >> 8);
    sym_buf[sym_next++] = static_cast<unsigned char>(lc);
    if (dist == 0) {
      ++ltree.freq[lc];
    } else {
      --dist;
      ++ltree.freq[tables().length_code[lc] + literals + 1];
      ++dtree.freq[tables().d_code(dist)];
    }
    // True means the block must be flushed before another symbol is recorded.
    return sym_next == sym_end;
  }

  // --- matching ---
  void update_hash(unsigned c) { ins_h = ((ins_h << hash_shift) ^ c) & hash_mask; }
  // Adds only the third byte to the hash, so ins_h must already hold the two before it. Positions
  // are therefore inserted one after another, or the hash is primed again after a gap.
  unsigned insert_string(unsigned str) {
    update_hash(window[str + min_match - 1]);
    // The old head is saved as this position's predecessor before it is replaced. A result of 0
    // can also mean that the slot was never used.
    const unsigned match_head = prev[str & w_mask] = head[ins_h];
    head[ins_h] = static_cast<std::uint16_t>(str);
    return match_head;
  }

  void fill_window();

  unsigned longest_match(unsigned cur_match);

  // Returns false when it needs more input.
  bool deflate_slow(bool finish);
};

}  // namespace novalik
