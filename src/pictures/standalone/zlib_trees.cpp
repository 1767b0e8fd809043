// The compressor's block output: Huffman trees built and their lengths limited as the system
// zlib does, and the choice of a stored, fixed or dynamic block.
#include <algorithm>

#include "zlib_state.hpp"

namespace novalik {

// Codes one block of gathered symbols in a stored, fixed or dynamic form, chosen by size.
// flush_block builds the literal and distance trees from their counts, run-length codes their code
// lengths to get counts for bltree, builds that too, then compares sizes and writes the block.
// build_tree leaves its nodes in heap for gen_bitlen, whose bl_count gen_codes then reads, so
// these must run in that order, one tree at a time. opt_len and static_len add up bits across the
// trees, and init_block clears the counts for the next block.
void ZlibStream::State::init_block() {
  for (int n = 0; n < l_codes; ++n) ltree.freq[n] = 0;
  for (int n = 0; n < d_codes; ++n) dtree.freq[n] = 0;
  for (int n = 0; n < bl_codes; ++n) bltree.freq[n] = 0;
  ltree.freq[end_block] = 1;
  opt_len = static_len = 0;
  sym_next = 0;
}

// Sinks the entry at k in the 1-based heap: smaller children move up until the entry is smaller
// than both, so heap[1] holds the least.
void ZlibStream::State::down_heap(const Tree& t, int k) {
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

// From heap_max on, heap lists the nodes with the root first and parents ahead of children, so
// each length is its parent's plus one. Lengths over the limit are cut to it and repaired below.
void ZlibStream::State::gen_bitlen(Tree& t, const TreeKind& kind) {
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
  // Each round turns a leaf above the limit into an inner node holding itself and one overflowing
  // leaf. With limit 7 and a leaf at 6, the count at 6 drops by one and that at 7 rises by one
  // net.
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

// bl_count gives the first code of each length. For lengths 2, 1, 3, 3, codes start at binary 0
// for length 1, 10 for 2 and 110 for 3, giving 10, 0, 110, 111 before the bits are reversed.
void ZlibStream::State::gen_codes(Tree& t) {
  std::array<unsigned, max_bits + 1> next{};
  unsigned c = 0;
  for (int bits = 1; bits <= max_bits; ++bits) next[bits] = c = (c + static_cast<unsigned>(bl_count[bits - 1])) << 1;
  for (int n = 0; n <= t.max_code; ++n) {
    if (t.len[n] != 0) t.code[n] = reverse_bits(next[t.len[n]]++, t.len[n]);
  }
}

void ZlibStream::State::build_tree(Tree& t, const TreeKind& kind) {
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
  // The tree gets at least two codes, even when a block has no distances. The one bit each forced
  // code will add in gen_bitlen is taken off beforehand, so the size stays true.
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

// Run-length codes the code lengths, counting the symbols when send is false and writing them when
// it is true; both passes must walk alike, or a symbol sent might have no code. Eight 5s become 5,
// symbol 16 for six repeats, and another 5, since a run of a new nonzero value stops at seven.
void ZlibStream::State::walk_lengths(Tree& t, int max_code, bool send) {
  int prevlen = -1, nextlen = t.len[0], count = 0, max_count = 7, min_count = 4;
  if (nextlen == 0) max_count = 138, min_count = 3;
  // This stop value ends the last run, and stays in place for the sending pass.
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

void ZlibStream::State::compress_block(bool fixed) {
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
  // Each symbol takes three bytes: the distance, low byte first, then a literal or, if the
  // distance is not 0, the match length less three.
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

void ZlibStream::State::flush_block(const unsigned char* buf, unsigned long stored_len, bool last) {
  static const TreeKind l_kind{tables().static_llen.data(), extra_lbits, literals + 1, l_codes, max_bits};
  static const int static_dlen[d_codes] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                                           5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  static const TreeKind d_kind{static_dlen, extra_dbits, 0, d_codes, max_bits};
  // Limited to 7 bits, as each of these lengths is sent in 3.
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
  // Three bits for each length sent and 14 for the three counts; with max_blindex 18 that is 71.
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

// block_start goes negative once the window has slid past the block's start; its first bytes are
// then gone, and the null pointer rules out a stored block.
void ZlibStream::State::flush_block_here(bool last) {
  flush_block(block_start >= 0 ? window.data() + block_start : nullptr,
              static_cast<unsigned long>(static_cast<long>(strstart) - block_start), last);
  block_start = strstart;
}

}  // namespace novalik
