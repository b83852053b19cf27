/*
 * Builds the message for a duplicate tag by replacing the first "%d" of the message template with
 * the tag ID.
 */
#include "metadata/exif/exceptions.h"

namespace vorlanth {

ETagAlreadyExists::ETagAlreadyExists(int tagID)
    : EInvalidTiffData([tagID] {
        std::string text = messages::STagAlreadyExists;
        text.replace(text.find("%d"), 2, std::to_string(tagID));
        return text;
      }()) {}

}  // namespace vorlanth
