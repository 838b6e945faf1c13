/*
 * Counts the process's heap calls by defining operator new and delete and, outside
 * AddressSanitizer, malloc and its relatives. Throwing and nothrow new end in Take, aligned new in
 * TakeAligned; both raise newCalls, and Take goes on to malloc, which raises mallocCalls where it
 * is replaced. Nothing sets the counters back to zero, so a caller reads one before and after the
 * work and subtracts.
 */
#include "support/alloc_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

// glibc's own entry points, so malloc can be counted and passed on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<std::uint64_t> newCalls{0};
std::atomic<std::uint64_t> mallocCalls{0};
std::atomic<bool> tracing{false};
// Set while this thread writes a stack, so an operator new made inside TraceCall returns early
// instead of recursing without end.
thread_local bool inTrace = false;

void TraceCall() {
  if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
  inTrace = true;
  void* frames[24];
  int n = backtrace(frames, 24);
  static const char kHead[] = "== operator new\n";
  if (write(2, kHead, sizeof kHead - 1) < 0) {
  }
  // Writes straight to the descriptor; backtrace_symbols would take its result from malloc and so
  // change the count.
  backtrace_symbols_fd(frames, n, 2);
  inTrace = false;
}

void* Take(std::size_t size) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  TraceCall();
  // malloc(0) may return null, which would read as out of memory here, so an empty request takes
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* TakeAligned(std::size_t size, std::align_val_t align) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment for aligned_alloc: size 20 at 16 gives 35 / 16 * 16 =
  // 32. Size 0 stays 0 and takes one whole alignment below.
  std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace alloc_counter {
std::uint64_t NewCalls() { return newCalls.load(); }
std::uint64_t MallocCalls() { return mallocCalls.load(); }
void Trace(bool on) {
  static const bool wanted = [] {
    const char* v = std::getenv("ALLOC_TRACE");
    return v != nullptr && v[0] == '1';
  }();
  if (on && wanted) {
    // The first backtrace loads the unwinder, which allocates: do it before tracing.
    void* frame[1];
    backtrace(frame, 1);
  }
  tracing.store(on && wanted);
}
}  // namespace alloc_counter

// Under AddressSanitizer malloc belongs to the sanitizer; only operator new is counted then.
#ifndef __SANITIZE_ADDRESS__
extern "C" {
void* malloc(std::size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
#endif

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The operator is noexcept, so bad_alloc from Take has to become null here or the program would
  // terminate.
  try {
    return Take(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Take(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return TakeAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return TakeAligned(size, align); }
// Every form of delete can end in free, because Take uses malloc and TakeAligned aligned_alloc,
// and free accepts memory from both.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
