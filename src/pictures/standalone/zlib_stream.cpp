// The compressor behind the PNG stand-in. Its choices (hash chains, lazy matching, when a block
// ends, how trees are built and lengths limited) follow the system zlib's, so the bytes match.
#include "zlib_stream.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace novalik {

namespace {

constexpr int min_match = 3;
constexpr int max_match = 258;
constexpr int min_lookahead = max_match + min_match + 1;
constexpr int too_far = 4096;
constexpr int hash_bits = 15;  // memory level 8
constexpr unsigned hash_size = 1U << hash_bits;
constexpr unsigned hash_mask = hash_size - 1;
constexpr int hash_shift = (hash_bits + min_match - 1) / min_match;
constexpr unsigned lit_bufsize = 1U << 14;
constexpr unsigned sym_end = (lit_bufsize - 1) * 3;
// Level 6.
constexpr unsigned good_match = 8, max_lazy = 16, nice_length = 128, max_chain = 128;

constexpr int literals = 256;
constexpr int length_codes = 29;
constexpr int l_codes = literals + 1 + length_codes;
constexpr int d_codes = 30;
constexpr int bl_codes = 19;
constexpr int heap_size = 2 * l_codes + 1;
constexpr int max_bits = 15;
constexpr int end_block = 256;

constexpr int extra_lbits[length_codes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int extra_dbits[d_codes] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int extra_blbits[bl_codes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
constexpr int bl_order[bl_codes] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

unsigned reverse_bits(unsigned code, int len) {
  unsigned r = 0;
  for (int i = 0; i < len; ++i, code >>= 1) r = (r << 1) | (code & 1);
  return r;
}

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
    length_code[length - 1] = code;
    int dist = 0;
    for (code = 0; code < 16; ++code) {
      base_dist[code] = dist;
      for (int n = 0; n < (1 << extra_dbits[code]); ++n) dist_code[dist++] = code;
    }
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
    for (int bits = 1; bits <= max_bits; ++bits) next[bits] = c = (c + count[bits - 1]) << 1;
    for (int n = 0; n < l_codes + 2; ++n) static_lcode[n] = reverse_bits(next[static_llen[n]]++, static_llen[n]);
  }
  int d_code(unsigned dist) const { return dist < 256 ? dist_code[dist] : dist_code[256 + (dist >> 7)]; }
};

const Tables& tables() {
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
  int extra_base;
  int elems;
  int max_length;
};

}  // namespace

struct ZlibStream::State {
  unsigned w_size, w_mask, window_size;
  int w_bits;
  int strategy_filtered;
  std::vector<unsigned char> window;
  std::vector<std::uint16_t> prev, head;
  unsigned ins_h = 0;
  long block_start = 0;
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
    bi_buf |= value << bi_valid;
    bi_valid += length;
    while (bi_valid >= 8) {
      out->push_back(static_cast<unsigned char>(bi_buf));
      bi_buf >>= 8;
      bi_valid -= 8;
    }
  }
  void windup() {
    if (bi_valid > 0) out->push_back(static_cast<unsigned char>(bi_buf));
    bi_buf = 0;
    bi_valid = 0;
  }

  // --- trees ---
  void init_block() {
    for (int n = 0; n < l_codes; ++n) ltree.freq[n] = 0;
    for (int n = 0; n < d_codes; ++n) dtree.freq[n] = 0;
    for (int n = 0; n < bl_codes; ++n) bltree.freq[n] = 0;
    ltree.freq[end_block] = 1;
    opt_len = static_len = 0;
    sym_next = 0;
  }

  bool smaller(const Tree& t, int n, int m) const {
    return t.freq[n] < t.freq[m] || (t.freq[n] == t.freq[m] && depth[n] <= depth[m]);
  }

  void down_heap(const Tree& t, int k) {
    const int v = heap[k];
    int j = k << 1;
    while (j <= heap_len) {
      if (j < heap_len && smaller(t, heap[j + 1], heap[j])) ++j;
      if (smaller(t, v, heap[j])) break;
      heap[k] = heap[j];
      k = j;
      j <<= 1;
    }
    heap[k] = v;
  }

  void gen_bitlen(Tree& t, const TreeKind& kind) {
    bl_count.fill(0);
    t.len[heap[heap_max]] = 0;
    int overflow = 0;
    int h = heap_max + 1;
    for (; h < heap_size; ++h) {
      const int n = heap[h];
      int bits = t.len[t.dad[n]] + 1;
      if (bits > kind.max_length) bits = kind.max_length, ++overflow;
      t.len[n] = bits;
      if (n > t.max_code) continue;
      ++bl_count[bits];
      const int xbits = n >= kind.extra_base ? kind.extra[n - kind.extra_base] : 0;
      const unsigned long f = t.freq[n];
      opt_len += f * static_cast<unsigned long>(bits + xbits);
      if (kind.static_len != nullptr) static_len += f * static_cast<unsigned long>(kind.static_len[n] + xbits);
    }
    if (overflow == 0) return;
    do {
      int bits = kind.max_length - 1;
      while (bl_count[bits] == 0) --bits;
      --bl_count[bits];
      bl_count[bits + 1] += 2;
      --bl_count[kind.max_length];
      overflow -= 2;
    } while (overflow > 0);
    for (int bits = kind.max_length; bits != 0; --bits) {
      int n = bl_count[bits];
      while (n != 0) {
        const int m = heap[--h];
        if (m > t.max_code) continue;
        if (t.len[m] != bits) {
          opt_len += (static_cast<unsigned long>(bits) - static_cast<unsigned long>(t.len[m])) * t.freq[m];
          t.len[m] = bits;
        }
        --n;
      }
    }
  }

  void gen_codes(Tree& t) {
    std::array<unsigned, max_bits + 1> next{};
    unsigned c = 0;
    for (int bits = 1; bits <= max_bits; ++bits) next[bits] = c = (c + static_cast<unsigned>(bl_count[bits - 1])) << 1;
    for (int n = 0; n <= t.max_code; ++n) {
      if (t.len[n] != 0) t.code[n] = reverse_bits(next[t.len[n]]++, t.len[n]);
    }
  }

  void build_tree(Tree& t, const TreeKind& kind) {
    heap_len = 0;
    heap_max = heap_size;
    int max_code = -1;
    for (int n = 0; n < kind.elems; ++n) {
      if (t.freq[n] != 0) {
        heap[++heap_len] = max_code = n;
        depth[n] = 0;
      } else {
        t.len[n] = 0;
      }
    }
    while (heap_len < 2) {
      const int node = heap[++heap_len] = max_code < 2 ? ++max_code : 0;
      t.freq[node] = 1;
      depth[node] = 0;
      --opt_len;
      if (kind.static_len != nullptr) static_len -= static_cast<unsigned long>(kind.static_len[node]);
    }
    t.max_code = max_code;
    for (int n = heap_len / 2; n >= 1; --n) down_heap(t, n);
    int node = kind.elems;
    do {
      const int n = heap[1];
      heap[1] = heap[heap_len--];
      down_heap(t, 1);
      const int m = heap[1];
      heap[--heap_max] = n;
      heap[--heap_max] = m;
      t.freq[node] = t.freq[n] + t.freq[m];
      depth[node] = std::max(depth[n], depth[m]) + 1;
      t.dad[n] = t.dad[m] = node;
      heap[1] = node++;
      down_heap(t, 1);
    } while (heap_len >= 2);
    heap[--heap_max] = heap[1];
    gen_bitlen(t, kind);
    gen_codes(t);
  }

  // Counts (or sends) the run-length coded lengths of `t`, up to its max_code.
  void walk_lengths(Tree& t, int max_code, bool send) {
    int prevlen = -1, nextlen = t.len[0], count = 0, max_count = 7, min_count = 4;
    if (nextlen == 0) max_count = 138, min_count = 3;
    if (!send) t.len[max_code + 1] = 0xffff;
    for (int n = 0; n <= max_code; ++n) {
      const int curlen = nextlen;
      nextlen = t.len[n + 1];
      if (++count < max_count && curlen == nextlen) continue;
      if (count < min_count) {
        if (send) {
          do send_code(curlen, bltree);
          while (--count != 0);
        } else {
          bltree.freq[curlen] += static_cast<unsigned>(count);
        }
      } else if (curlen != 0) {
        if (curlen != prevlen) {
          if (send) {
            send_code(curlen, bltree);
            --count;
          } else {
            ++bltree.freq[curlen];
          }
        }
        if (send) {
          send_code(16, bltree);
          send_bits(static_cast<unsigned>(count - 3), 2);
        } else {
          ++bltree.freq[16];
        }
      } else if (count <= 10) {
        if (send) {
          send_code(17, bltree);
          send_bits(static_cast<unsigned>(count - 3), 3);
        } else {
          ++bltree.freq[17];
        }
      } else if (send) {
        send_code(18, bltree);
        send_bits(static_cast<unsigned>(count - 11), 7);
      } else {
        ++bltree.freq[18];
      }
      count = 0;
      prevlen = curlen;
      if (nextlen == 0) {
        max_count = 138, min_count = 3;
      } else if (curlen == nextlen) {
        max_count = 6, min_count = 3;
      } else {
        max_count = 7, min_count = 4;
      }
    }
  }

  void send_code(int c, const Tree& t) { send_bits(t.code[c], t.len[c]); }

  void compress_block(bool fixed) {
    const Tables& tb = tables();
    auto send_l = [&](int c) {
      if (fixed) {
        send_bits(tb.static_lcode[c], tb.static_llen[c]);
      } else {
        send_code(c, ltree);
      }
    };
    auto send_d = [&](int c) {
      if (fixed) {
        send_bits(reverse_bits(static_cast<unsigned>(c), 5), 5);
      } else {
        send_code(c, dtree);
      }
    };
    for (unsigned sx = 0; sx < sym_next;) {
      unsigned dist = sym_buf[sx] | (static_cast<unsigned>(sym_buf[sx + 1]) << 8);
      int lc = sym_buf[sx + 2];
      sx += 3;
      if (dist == 0) {
        send_l(lc);
        continue;
      }
      int code = tb.length_code[lc];
      send_l(code + literals + 1);
      if (extra_lbits[code] != 0) send_bits(static_cast<unsigned>(lc - tb.base_length[code]), extra_lbits[code]);
      --dist;
      code = tb.d_code(dist);
      send_d(code);
      if (extra_dbits[code] != 0) send_bits(dist - static_cast<unsigned>(tb.base_dist[code]), extra_dbits[code]);
    }
    send_l(end_block);
  }

  void flush_block(const unsigned char* buf, unsigned long stored_len, bool last) {
    static const TreeKind l_kind{tables().static_llen.data(), extra_lbits, literals + 1, l_codes, max_bits};
    static const int static_dlen[d_codes] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                                             5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    static const TreeKind d_kind{static_dlen, extra_dbits, 0, d_codes, max_bits};
    static const TreeKind bl_kind{nullptr, extra_blbits, 0, bl_codes, 7};
    build_tree(ltree, l_kind);
    build_tree(dtree, d_kind);
    walk_lengths(ltree, ltree.max_code, false);
    walk_lengths(dtree, dtree.max_code, false);
    build_tree(bltree, bl_kind);
    int max_blindex = bl_codes - 1;
    for (; max_blindex >= 3; --max_blindex) {
      if (bltree.len[bl_order[max_blindex]] != 0) break;
    }
    opt_len += 3 * (static_cast<unsigned long>(max_blindex) + 1) + 5 + 5 + 4;
    unsigned long opt_lenb = (opt_len + 3 + 7) >> 3;
    const unsigned long static_lenb = (static_len + 3 + 7) >> 3;
    if (static_lenb <= opt_lenb) opt_lenb = static_lenb;
    const unsigned last_bit = last ? 1 : 0;
    if (stored_len + 4 <= opt_lenb && buf != nullptr) {
      send_bits(last_bit, 3);
      windup();
      const auto n = static_cast<unsigned>(stored_len);
      for (const unsigned v : {n & 0xff, (n >> 8) & 0xff, ~n & 0xff, (~n >> 8) & 0xff}) {
        out->push_back(static_cast<unsigned char>(v));
      }
      out->insert(out->end(), buf, buf + stored_len);
    } else if (static_lenb == opt_lenb) {
      send_bits(2 + last_bit, 3);
      compress_block(true);
    } else {
      send_bits(4 + last_bit, 3);
      const int lcodes = ltree.max_code + 1, dcodes = dtree.max_code + 1, blcodes = max_blindex + 1;
      send_bits(static_cast<unsigned>(lcodes - 257), 5);
      send_bits(static_cast<unsigned>(dcodes - 1), 5);
      send_bits(static_cast<unsigned>(blcodes - 4), 4);
      for (int rank = 0; rank < blcodes; ++rank) send_bits(static_cast<unsigned>(bltree.len[bl_order[rank]]), 3);
      walk_lengths(ltree, lcodes - 1, true);
      walk_lengths(dtree, dcodes - 1, true);
      compress_block(false);
    }
    init_block();
    if (last) windup();
  }

  void flush_block_here(bool last) {
    flush_block(block_start >= 0 ? window.data() + block_start : nullptr,
                static_cast<unsigned long>(static_cast<long>(strstart) - block_start), last);
    block_start = strstart;
  }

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
    return sym_next == sym_end;
  }

  // --- matching ---
  void update_hash(unsigned c) { ins_h = ((ins_h << hash_shift) ^ c) & hash_mask; }
  unsigned insert_string(unsigned str) {
    update_hash(window[str + min_match - 1]);
    const unsigned match_head = prev[str & w_mask] = head[ins_h];
    head[ins_h] = static_cast<std::uint16_t>(str);
    return match_head;
  }

  void fill_window() {
    do {
      unsigned more = window_size - lookahead - strstart;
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

  unsigned longest_match(unsigned cur_match) {
    unsigned chain_length = max_chain;
    const unsigned char* scan = window.data() + strstart;
    unsigned best_len = prev_length;
    unsigned nice = nice_length;
    const unsigned limit = strstart > max_dist() ? strstart - max_dist() : 0;
    if (prev_length >= good_match) chain_length >>= 2;
    if (nice > lookahead) nice = lookahead;
    do {
      const unsigned char* match = window.data() + cur_match;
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
    return best_len <= lookahead ? best_len : lookahead;
  }

  // Returns false when it needs more input.
  bool deflate_slow(bool finish) {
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
};

ZlibStream::ZlibStream(int window_bits, bool filtered) : s_(std::make_unique<State>(window_bits, filtered)) {}
ZlibStream::~ZlibStream() = default;

void ZlibStream::write(const unsigned char* data, std::size_t n, bool finish, std::vector<unsigned char>& out) {
  State& s = *s_;
  s.out = &out;
  if (!s.header_written) {
    // Deflate with this window, level 6's flag, and the check that makes it a multiple of 31.
    unsigned header = (8U + (static_cast<unsigned>(s.w_bits - 8) << 4)) << 8;
    header |= 2U << 6;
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
