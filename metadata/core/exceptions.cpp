#include "metadata/core/exceptions.h"

#include "metadata/core/message_format.h"

namespace vorlanth {

EJPEGSegmentTooLarge::EJPEGSegmentTooLarge(long long dataSize)
    : EZylExifException(WithNumber(messages::SJPEGSegmentTooLarge, dataSize)) {}

EExifBlockTooLarge::EExifBlockTooLarge(const char* format, long long number)
    : EZylExifException(WithNumber(format, number)) {}

ETagAlreadyExists::ETagAlreadyExists(int tagID) : EInvalidTiffData(WithNumber(messages::STagAlreadyExists, tagID)) {}

}  // namespace vorlanth
