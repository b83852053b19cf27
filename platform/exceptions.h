#pragma once

#include <stdexcept>
#include <string>

namespace vorlanth {

// The root of every error the program raises. It carries only its message;
// a front end shows that message as it stands.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// An exact read found fewer bytes than it asked for.
class EReadError : public EStreamError {
 public:
  EReadError() : EStreamError("Stream read error") {}
  using EStreamError::EStreamError;
};

// An exact write could not place every byte.
class EWriteError : public EStreamError {
 public:
  EWriteError() : EStreamError("Stream write error") {}
  using EStreamError::EStreamError;
};

// A file could not be opened for reading or created for writing; the message
// names the file and the system's reason.
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A text that is not a number, or an object that cannot take over another.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A number outside the range of its destination.
class ERangeError : public Exception {
 public:
  ERangeError() : Exception("Range check error") {}
  using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// Raises EListError for an index outside 0 .. count - 1.
void CheckListIndex(long long index, long long count);

}  // namespace vorlanth
