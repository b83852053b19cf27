#pragma once

#include <string>

#include "metadata/core/messages.h"
#include "platform/exceptions.h"

namespace vorlanth {

// Common base of the Exif and JPEG errors; never raised itself.
class EZylExifException : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidJPEGHeader : public EZylExifException {
 public:
  EInvalidJPEGHeader() : EZylExifException(messages::SInvalidJPEGHeader) {}
};

// Data too long for the 16-bit length field of a JPEG segment; raised before
// anything is written.
class EJPEGSegmentTooLarge : public EZylExifException {
 public:
  explicit EJPEGSegmentTooLarge(long long dataSize);
};

// Content that an Exif block cannot hold: TIFF data beyond the reach of its
// 32-bit offsets, a directory of more tags than its 16-bit count, a thumbnail
// still too large after it was scaled down. Raised before any byte of the
// block is written.
class EExifBlockTooLarge : public EZylExifException {
 public:
  // format: one of the size texts of messages.h; number fills its %d.
  EExifBlockTooLarge(const char* format, long long number);
};

// A file that cannot be cleaned: its structure is not that of a picture
// whose metadata can be taken out. The message is one of the plain texts of
// messages.h. PNG, WebP and HEIF files raise this kind; JPEG files, and
// files of no kind the cleaning knows, the one below.
class EPictureStructureError : public EZylExifException {
 public:
  explicit EPictureStructureError(const std::string& message) : EZylExifException(message) {}
};

class EJPEGStructureError : public EPictureStructureError {
 public:
  explicit EJPEGStructureError(const std::string& message) : EPictureStructureError(message) {}
};

// The library speaks of a file without knowing its name: raises error
// again, of its own kind, with the name in front of its message.
[[noreturn]] void RaiseNamingTheFile(const std::string& name, const EPictureStructureError& error);

class EInvalidTiffData : public EZylExifException {
 public:
  EInvalidTiffData() : EZylExifException(messages::SInvalidTiffData) {}

 protected:
  using EZylExifException::EZylExifException;
};

class ENotOnlyASCIIError : public EInvalidTiffData {
 public:
  ENotOnlyASCIIError() : EInvalidTiffData(messages::SStringContainsNonASCII) {}
};

class ETagAlreadyExists : public EInvalidTiffData {
 public:
  explicit ETagAlreadyExists(int tagID);
};

class EInvalidExifData : public EZylExifException {
 public:
  EInvalidExifData() : EZylExifException(messages::SInvalidExifData) {}
};

// Base of the refusals of edits that a fixed layout cannot take; never raised itself.
class EExifDataPatcherError : public EZylExifException {
 public:
  using EZylExifException::EZylExifException;
};

class EIllegalEditOfExifData : public EExifDataPatcherError {
 public:
  EIllegalEditOfExifData() : EExifDataPatcherError(messages::SIllegalEditOfExifData) {}
};

// The XMP errors stand outside the Exif family.
class EInvalidXMPPacket : public Exception {
 public:
  EInvalidXMPPacket() : Exception(messages::SInvalidXMPPacket) {}
};

class EInvalidXMPOperation : public EInvalidOperation {
 public:
  // message: one of the XMP editing texts of messages.h.
  explicit EInvalidXMPOperation(const char* message) : EInvalidOperation(message) {}
};

}  // namespace vorlanth
