#pragma once
#include <cstdint>

// Heap calls of the whole process, counted by replaced allocation functions.
namespace alloc_counter {

// operator new, all forms.
std::uint64_t NewCalls();
// malloc, calloc and realloc: includes what operator new takes and what Box2D's allocator takes.
// Always 0 under AddressSanitizer, which owns malloc.
std::uint64_t MallocCalls();

// While on, and when the environment has ALLOC_TRACE=1, each operator new writes its call stack to
// standard error (addresses for addr2line), to find what allocates in frames that should not.
void Trace(bool on);

}  // namespace alloc_counter
