/*
 * Builds messages for the size exceptions by filling a number into a text of messages.h. Also
 * raises structure errors again with a file's name in front.
 */
#include "metadata/core/exceptions.h"

#include "metadata/core/message_format.h"

namespace vorlanth {

EJPEGSegmentTooLarge::EJPEGSegmentTooLarge(long long dataSize)
    : EZylExifException(WithNumber(messages::SJPEGSegmentTooLarge, dataSize)) {}

EExifBlockTooLarge::EExifBlockTooLarge(const char* format, long long number)
    : EZylExifException(WithNumber(format, number)) {}

void RaiseNamingTheFile(const std::string& name, const EPictureStructureError& error) {
  // For example, "photo.jpg" and "no frame header before the picture data" give "photo.jpg: no
  // frame header before the picture data".
  const std::string message = name + ": " + error.Message();
  // The dynamic_cast keeps a JPEG error a JPEG error, so handlers of EJPEGStructureError still
  // catch it.
  if (dynamic_cast<const EJPEGStructureError*>(&error) != nullptr) throw EJPEGStructureError(message);
  throw EPictureStructureError(message);
}

ETagAlreadyExists::ETagAlreadyExists(int tagID) : EInvalidTiffData(WithNumber(messages::STagAlreadyExists, tagID)) {}

}  // namespace vorlanth
