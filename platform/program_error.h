#pragma once
// The program's own failures, raised with a message written for the user. A handler entry point
// shows what() of these alone: any other exception comes from a library, whose text means nothing
// to the user ("std::bad_alloc", "basic_string::_M_create"), and is told in words of ours.
#include <stdexcept>

class EProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
