#pragma once
#include <cstdint>

// Heap calls of the whole process, counted by replaced allocation functions.
namespace alloc_counter {

// operator new, all forms.
std::uint64_t NewCalls();
// malloc, calloc and realloc: includes what operator new takes and what Box2D's allocator takes.
// Always 0 under AddressSanitizer, which owns malloc.
std::uint64_t MallocCalls();

}  // namespace alloc_counter
