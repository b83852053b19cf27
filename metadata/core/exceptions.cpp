#include "metadata/core/exceptions.h"

namespace vorlanth {

namespace {

std::string WithNumber(const char* format, long long number) {
  std::string text = format;
  text.replace(text.find("%d"), 2, std::to_string(number));
  return text;
}

}  // namespace

EJPEGSegmentTooLarge::EJPEGSegmentTooLarge(long long dataSize)
    : EZylExifException(WithNumber(messages::SJPEGSegmentTooLarge, dataSize)) {}

EExifBlockTooLarge::EExifBlockTooLarge(const char* format, long long number)
    : EZylExifException(WithNumber(format, number)) {}

ETagAlreadyExists::ETagAlreadyExists(int tagID) : EInvalidTiffData(WithNumber(messages::STagAlreadyExists, tagID)) {}

}  // namespace vorlanth
