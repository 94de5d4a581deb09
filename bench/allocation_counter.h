#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

namespace cvn::bench {

// Made just before a benchmark's loop, this reports the loop's allocations per iteration as the
// counter "allocations".
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state);
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  ~AllocationCounter();

 private:
  benchmark::State& state_;
  std::size_t start_;
};

}  // namespace cvn::bench
