#include "allocation_counter.h"

namespace {

thread_local std::size_t g_allocations = 0;

}  // namespace

// Replaces the C library's malloc, which operator new calls too.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
  ++g_allocations;
  return __libc_malloc(size);
}

namespace cvn::bench {

AllocationCounter::AllocationCounter(benchmark::State& state)
    : state_(state), start_(g_allocations) {}

AllocationCounter::~AllocationCounter() {
  const auto allocations = static_cast<double>(g_allocations - start_);
  state_.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
}

}  // namespace cvn::bench
