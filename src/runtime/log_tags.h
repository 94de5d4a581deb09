#pragma once

namespace cvn {

// The tags that more than one file logs with.
inline constexpr char kCoreTag[] = "CorvaneCore";
inline constexpr char kRuntimeTag[] = "MappingRuntime";

}  // namespace cvn
