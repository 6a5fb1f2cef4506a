#include "app/book/lock/argon2_sse2.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "app/book/lock/lane_threads.h"
#include "toolkit/base/secret_wipe.h"

// The compression needs SSE2 only where the compiler does not assume it
// (a 32-bit build for any x86); it runs after HasSse2 said yes.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__SSE2__)
#pragma GCC target("sse2")
#endif
#include <emmintrin.h>

namespace pb {

namespace {

constexpr std::size_t kBlockWords = 128;         // 1 KiB blocks of 64-bit words
constexpr std::size_t kBlockVectors = 64;        // the same as SSE2 vectors
constexpr uint32_t kSlices = 4;                  // synchronisation points per pass
constexpr uint32_t kVersion = 0x13;
constexpr uint32_t kArgon2idType = 2;
constexpr std::size_t kBlakeLength = 64;

struct alignas(64) Block {
  uint64_t words[kBlockWords];
};

// BLAKE2b's mixing with Argon2's multiplication (BlaMka) on two pairs of
// 64-bit words at once.
inline __m128i BlaMka(__m128i x, __m128i y) {
  const __m128i product = _mm_mul_epu32(x, y);
  return _mm_add_epi64(_mm_add_epi64(x, y), _mm_add_epi64(product, product));
}
inline __m128i RotateRight32(__m128i x) { return _mm_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)); }
inline __m128i RotateRight24(__m128i x) {
  return _mm_xor_si128(_mm_srli_epi64(x, 24), _mm_slli_epi64(x, 40));
}
inline __m128i RotateRight16(__m128i x) {
  return _mm_xor_si128(_mm_srli_epi64(x, 16), _mm_slli_epi64(x, 48));
}
inline __m128i RotateRight63(__m128i x) {
  return _mm_xor_si128(_mm_srli_epi64(x, 63), _mm_add_epi64(x, x));
}

// The quarter round G on the columns a, b, c, d (each two words wide).
inline void Mix(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
  a = BlaMka(a, b);
  d = RotateRight32(_mm_xor_si128(d, a));
  c = BlaMka(c, d);
  b = RotateRight24(_mm_xor_si128(b, c));
  a = BlaMka(a, b);
  d = RotateRight16(_mm_xor_si128(d, a));
  c = BlaMka(c, d);
  b = RotateRight63(_mm_xor_si128(b, c));
}

// One BLAKE2b round without message on 16 words v0..v15 held as
// a0 = (v0, v1), a1 = (v2, v3), b0 = (v4, v5) ... d1 = (v14, v15): G on the
// four columns, then on the four diagonals, which the words are moved into
// the columns' places for and back from.
inline void Round(__m128i& a0, __m128i& a1, __m128i& b0, __m128i& b1, __m128i& c0, __m128i& c1,
                  __m128i& d0, __m128i& d1) {
  Mix(a0, b0, c0, d0);
  Mix(a1, b1, c1, d1);
  // Diagonals: (v0, v5, v10, v15), (v1, v6, v11, v12), (v2, v7, v8, v13),
  // (v3, v4, v9, v14).
  __m128i b = b0;
  b0 = _mm_unpackhi_epi64(b0, _mm_unpacklo_epi64(b1, b1));  // (v5, v6)
  b1 = _mm_unpackhi_epi64(b1, _mm_unpacklo_epi64(b, b));    // (v7, v4)
  std::swap(c0, c1);                                        // (v10, v11), (v8, v9)
  __m128i d = d0;
  d0 = _mm_unpackhi_epi64(d1, _mm_unpacklo_epi64(d0, d0));  // (v15, v12)
  d1 = _mm_unpackhi_epi64(d, _mm_unpacklo_epi64(d1, d1));   // (v13, v14)
  Mix(a0, b0, c0, d0);
  Mix(a1, b1, c1, d1);
  b = b0;
  b0 = _mm_unpackhi_epi64(b1, _mm_unpacklo_epi64(b0, b0));  // (v4, v5)
  b1 = _mm_unpackhi_epi64(b, _mm_unpacklo_epi64(b1, b1));   // (v6, v7)
  std::swap(c0, c1);
  d = d0;
  d0 = _mm_unpackhi_epi64(d0, _mm_unpacklo_epi64(d1, d1));  // (v12, v13)
  d1 = _mm_unpackhi_epi64(d1, _mm_unpacklo_epi64(d, d));    // (v14, v15)
}

// Argon2's compression G: next = P(previous ^ reference) ^ previous ^
// reference, and with `keep` the old next folded in too (the passes after
// the first).  `next` may be `reference`.
void Compress(const Block& previous, const Block& reference, Block& next, bool keep) {
  __m128i state[kBlockVectors];
  __m128i folded[kBlockVectors];
  const auto* p = reinterpret_cast<const __m128i*>(previous.words);
  const auto* r = reinterpret_cast<const __m128i*>(reference.words);
  auto* n = reinterpret_cast<__m128i*>(next.words);
  for (std::size_t i = 0; i < kBlockVectors; ++i) {
    state[i] = _mm_xor_si128(_mm_load_si128(p + i), _mm_load_si128(r + i));
    folded[i] = keep ? _mm_xor_si128(state[i], _mm_load_si128(n + i)) : state[i];
  }
  // P on the eight rows of 16 words, then on the eight columns of 2 x 8.
  for (std::size_t i = 0; i < 8; ++i) {
    __m128i* row = state + 8 * i;
    Round(row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7]);
  }
  for (std::size_t i = 0; i < 8; ++i) {
    Round(state[i], state[i + 8], state[i + 16], state[i + 24], state[i + 32], state[i + 40],
          state[i + 48], state[i + 56]);
  }
  for (std::size_t i = 0; i < kBlockVectors; ++i) {
    _mm_store_si128(n + i, _mm_xor_si128(folded[i], state[i]));
  }
}

void PutLe32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutWithLength(std::string& out, std::string_view bytes) {
  PutLe32(out, static_cast<uint32_t>(bytes.size()));
  out.append(bytes.data(), bytes.size());
}

// BLAKE2b of `input` with `length` bytes of digest (libgcrypt's 32- and
// 64-byte ones) into `digest`.
void Blake2b(const GcryptApi& api, std::string_view input, std::size_t length, void* digest) {
  api.md_hash_buffer(length == 32 ? GCRY_MD_BLAKE2B_256 : GCRY_MD_BLAKE2B_512, digest,
                     input.data(), input.size());
}

// RFC 9106's variable-length hash H' of `input`, 1024 bytes of it into
// `block`: 32 bytes of each of 30 chained BLAKE2b-512s, then all 64 of
// the 31st.
void FillFirstBlock(const GcryptApi& api, std::string_view input, Block& block) {
  std::string prefixed;
  PutLe32(prefixed, sizeof(Block));
  prefixed.append(input.data(), input.size());
  unsigned char chain[kBlakeLength];
  auto* out = reinterpret_cast<unsigned char*>(block.words);
  Blake2b(api, prefixed, kBlakeLength, chain);
  tk::WipeString(prefixed);
  std::memcpy(out, chain, 32);
  for (std::size_t at = 32; at < sizeof(Block) - kBlakeLength; at += 32) {
    Blake2b(api, std::string_view(reinterpret_cast<char*>(chain), kBlakeLength), kBlakeLength,
            chain);
    std::memcpy(out + at, chain, 32);
  }
  Blake2b(api, std::string_view(reinterpret_cast<char*>(chain), kBlakeLength), kBlakeLength,
          out + sizeof(Block) - kBlakeLength);
  tk::WipeBytes(chain, sizeof chain);
}

// The whole memory of one derivation and its shape.
struct Memory {
  Block* blocks = nullptr;
  uint32_t lanes = 0;
  uint32_t passes = 0;
  uint32_t count = 0;          // blocks in all, a multiple of 4 x lanes
  uint32_t laneLength = 0;     // blocks per lane
  uint32_t segmentLength = 0;  // blocks per lane and slice
};

// Where in its reference lane a block of segment (pass, slice) takes its
// reference from, given the pseudo-random 32 bits; as RFC 9106, 3.4.1.2.
uint32_t ReferenceIndex(const Memory& memory, uint32_t pass, uint32_t slice, uint32_t index,
                        uint32_t random, bool sameLane) {
  uint32_t area = 0;
  if (pass == 0) {
    if (slice == 0) {
      area = index - 1;
    } else if (sameLane) {
      area = slice * memory.segmentLength + index - 1;
    } else {
      area = slice * memory.segmentLength - (index == 0 ? 1 : 0);
    }
  } else if (sameLane) {
    area = memory.laneLength - memory.segmentLength + index - 1;
  } else {
    area = memory.laneLength - memory.segmentLength - (index == 0 ? 1 : 0);
  }
  uint64_t relative = random;
  relative = (relative * relative) >> 32;
  relative = area - 1 - ((static_cast<uint64_t>(area) * relative) >> 32);
  const uint32_t start =
      pass == 0 || slice == kSlices - 1 ? 0 : (slice + 1) * memory.segmentLength;
  return static_cast<uint32_t>((start + relative) % memory.laneLength);
}

struct Segment {
  const Memory* memory;
  uint32_t pass;
  uint32_t lane;
  uint32_t slice;
};

// Fills one lane's blocks of one slice of one pass.  A thread's first
// function: 32-bit Windows promises its stack 4-byte alignment only, and
// SSE2 keeps its vectors on it 16-byte aligned.
__attribute__((force_align_arg_pointer)) void FillSegment(void* data) {
  const Segment& segment = *static_cast<const Segment*>(data);
  const Memory& memory = *segment.memory;
  const uint32_t pass = segment.pass;
  const uint32_t lane = segment.lane;
  const uint32_t slice = segment.slice;
  // Argon2id takes its first half pass's references from a counter, not
  // from the data, so that they tell nothing of the password.
  const bool fromCounter = pass == 0 && slice < 2;
  Block zero{};
  Block input{};
  Block addresses{};
  if (fromCounter) {
    const uint64_t fields[] = {pass, lane, slice, memory.count, memory.passes, kArgon2idType};
    std::memcpy(input.words, fields, sizeof fields);
  }
  const auto nextAddresses = [&] {
    ++input.words[6];
    Compress(zero, input, addresses, false);
    Compress(zero, addresses, addresses, false);
  };
  const uint32_t first = pass == 0 && slice == 0 ? 2 : 0;
  if (fromCounter && first == 2) nextAddresses();
  Block* blocks = memory.blocks;
  uint32_t current = lane * memory.laneLength + slice * memory.segmentLength + first;
  uint32_t previous = current % memory.laneLength == 0 ? current + memory.laneLength - 1 : current - 1;
  for (uint32_t index = first; index < memory.segmentLength; ++index, ++current, ++previous) {
    if (current % memory.laneLength == 1) previous = current - 1;
    uint64_t random = 0;
    if (fromCounter) {
      if (index % kBlockWords == 0) nextAddresses();
      random = addresses.words[index % kBlockWords];
    } else {
      random = blocks[previous].words[0];
    }
    const uint32_t referenceLane =
        pass == 0 && slice == 0 ? lane : static_cast<uint32_t>((random >> 32) % memory.lanes);
    const uint32_t referenceIndex = ReferenceIndex(memory, pass, slice, index,
                                                   static_cast<uint32_t>(random),
                                                   referenceLane == lane);
    Compress(blocks[previous], blocks[memory.laneLength * referenceLane + referenceIndex],
             blocks[current], pass != 0);
  }
}

// Zeroes the whole memory before it is freed.  tk::WipeBytes writes a
// byte at a time, which for 64 MiB would take longer than a pass; this
// writes whole blocks and then tells the compiler the memory is read, so
// that the writes are never dropped as dead.
void WipeMemory(const Memory& memory) {
  std::memset(memory.blocks, 0, static_cast<std::size_t>(memory.count) * sizeof(Block));
  __asm__ __volatile__("" : : "r"(memory.blocks) : "memory");
}

// Every pass, slice by slice, the lanes of a slice at once.
void FillMemory(const Memory& memory) {
  const unsigned threadCount = LaneThreadCount(memory.lanes);
  std::unique_ptr<LaneThreads> threads;
  if (threadCount > 1) threads = std::make_unique<LaneThreads>(threadCount);
  std::unique_ptr<Segment[]> segments(new Segment[memory.lanes]);
  for (uint32_t pass = 0; pass < memory.passes; ++pass) {
    for (uint32_t slice = 0; slice < kSlices; ++slice) {
      for (uint32_t lane = 0; lane < memory.lanes; ++lane) {
        segments[lane] = {&memory, pass, lane, slice};
        if (threads) {
          const gcry_kdf_thread_ops_t* operations = threads->Operations();
          operations->dispatch_job(operations->jobs_context, &FillSegment, &segments[lane]);
        } else {
          FillSegment(&segments[lane]);
        }
      }
      if (threads) threads->Operations()->wait_all_jobs(threads->Operations()->jobs_context);
    }
  }
}

}  // namespace

bool HasSse2() { return __builtin_cpu_supports("sse2"); }

bool Sse2TagLength(std::size_t length) { return length == 32 || length == 64; }

__attribute__((force_align_arg_pointer)) Argon2Result Argon2idSse2(
    const GcryptApi& api, std::string_view password, std::string_view salt,
    const Argon2Cost& cost, std::size_t length, std::string_view secret,
    std::string_view associated) {
  Argon2Result result;
  // What RFC 9106 allows (as libgcrypt refuses the rest): a lane at least,
  // a pass at least, 8 KiB per lane at least.
  if (cost.lanes == 0 || cost.passes == 0 || cost.memoryKiB / 8 < cost.lanes) return result;
  Memory memory;
  memory.lanes = cost.lanes;
  memory.passes = cost.passes;
  memory.segmentLength = cost.memoryKiB / (kSlices * cost.lanes);
  memory.laneLength = memory.segmentLength * kSlices;
  memory.count = memory.laneLength * cost.lanes;
  std::unique_ptr<Block[]> blocks(new (std::nothrow) Block[memory.count]);
  if (!blocks) {
    result.outOfMemory = true;
    return result;
  }
  memory.blocks = blocks.get();

  // H0: the costs and every input, each input after its length.
  std::string inputs;
  for (const uint32_t number : {cost.lanes, static_cast<uint32_t>(length), cost.memoryKiB,
                                cost.passes, kVersion, kArgon2idType}) {
    PutLe32(inputs, number);
  }
  PutWithLength(inputs, password);
  PutWithLength(inputs, salt);
  PutWithLength(inputs, secret);
  PutWithLength(inputs, associated);
  std::string seed(kBlakeLength, '\0');
  seed.reserve(kBlakeLength + 8);
  Blake2b(api, inputs, kBlakeLength, seed.data());
  tk::WipeString(inputs);
  for (uint32_t lane = 0; lane < cost.lanes; ++lane) {
    for (uint32_t column = 0; column < 2; ++column) {
      seed.resize(kBlakeLength);
      PutLe32(seed, column);
      PutLe32(seed, lane);
      FillFirstBlock(api, seed, memory.blocks[lane * memory.laneLength + column]);
    }
  }
  tk::WipeString(seed);

  FillMemory(memory);

  Block last = memory.blocks[memory.laneLength - 1];
  for (uint32_t lane = 1; lane < cost.lanes; ++lane) {
    const Block& block = memory.blocks[lane * memory.laneLength + memory.laneLength - 1];
    for (std::size_t i = 0; i < kBlockWords; ++i) last.words[i] ^= block.words[i];
  }
  WipeMemory(memory);
  std::string final;
  PutLe32(final, static_cast<uint32_t>(length));
  final.append(reinterpret_cast<const char*>(last.words), sizeof(Block));
  tk::WipeBytes(last.words, sizeof(Block));
  std::string tag(length, '\0');
  Blake2b(api, final, length, tag.data());
  tk::WipeString(final);
  result.tag = std::move(tag);
  return result;
}

}  // namespace pb
