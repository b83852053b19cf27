#pragma once

// The library's texts that a user may see, kept together so they can be
// translated in one place.
namespace vorlanth::messages {

inline constexpr const char* SInvalidJPEGHeader = "JPEG header is not valid";
inline constexpr const char* SJPEGSegmentTooLarge =
    "A JPEG segment can hold at most 65533 bytes of data; %d bytes were to be written";
inline constexpr const char* SInvalidTiffData = "Malformed TIFF data";
inline constexpr const char* SExifBlockTooLarge =
    "An Exif block can hold at most 4294967295 bytes of TIFF data; %d bytes were to be written";
inline constexpr const char* STooManyTagsInDirectory =
    "A directory of an Exif block can hold at most 65535 tags; %d were to be written";
inline constexpr const char* SThumbnailTooLarge =
    "The thumbnail takes %d bytes even after it was scaled down and re-encoded, more than an Exif block may hold";
inline constexpr const char* SStringContainsNonASCII = "Tag may contain only ASCII string data";
inline constexpr const char* STagAlreadyExists = "Tag with ID of \"%d\" already exists in section";
inline constexpr const char* SInvalidExifData = "No Exif header found";
inline constexpr const char* SIllegalEditOfExifData =
    "Illegal attempt to edit the Exif data in such a way that it would change the file structure";
inline constexpr const char* SInvalidXMPPacket = "XMP packet is not valid";
inline constexpr const char* SSubPropertiesMustBeNamed = "Sub-properties must be named";
inline constexpr const char* SSubPropertiesNotSupported = "Property type does not support sub-properties";
inline constexpr const char* SCannotWriteSingleValueToStructureProperty =
    "Cannot assign a single value to a structure property";
inline constexpr const char* SPreferredPrefixMustBeSet =
    "The schema's PreferredPrefix property must be set before a new item can be added";

}  // namespace vorlanth::messages
