#pragma once

#include <string>
#include <string_view>
#include <vector>

// What passes between WineHost and test_host.exe: one message per line, its fields apart by tabs.
//
//   to the host     lane, command, arguments...   each lane is served by a thread of its own
//   from the host   "reply", lane, results...
//                   channel, text                 something that happened; see WineHost
namespace cvn::test {

using Message = std::vector<std::string>;

// A field may hold any bytes. The line comes and goes without its line feed.
std::string Encode(const Message& message);
Message Decode(std::string_view line);

// The first byte of an argument of the "call" command says what the rest is.
enum ArgumentKind : char {
  kWordArgument = 'w',    // A number, in decimal.
  kTextArgument = 't',    // Bytes, passed by address with a terminator.
  kBufferArgument = 'b',  // Bytes, passed by address and sent back after the result.
};

}  // namespace cvn::test
