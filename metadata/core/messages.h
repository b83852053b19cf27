/*
 * Holds every text a user may see as a constant C string. The groups are: the errors of the Exif,
 * TIFF and XMP code; the reasons a file cannot be cleaned; the reasons a cleaned file fails its
 * check; and the notes on what cleaning salvaged. A %d is filled by WithNumber and a %s by
 * WithText, each replacing the first placeholder only, and every text here holds at most one. The
 * exception classes of exceptions.h take the fixed texts directly.
 */
#pragma once

// The library's texts that a user may see, kept together so they can be
// translated in one place.
namespace vorlanth::messages {

// The fixed message of EInvalidJPEGHeader.
inline constexpr const char* SInvalidJPEGHeader = "JPEG header is not valid";
// 65533 follows from the JPEG segment's 16-bit length field counting its own two bytes: 65535 − 2.
// EJPEGSegmentTooLarge fills %d with the data size.
inline constexpr const char* SJPEGSegmentTooLarge =
    "A JPEG segment can hold at most 65533 bytes of data; %d bytes were to be written";
// The default message of EInvalidTiffData; its subclasses pass their own texts instead.
inline constexpr const char* SInvalidTiffData = "Malformed TIFF data";
// 4294967295 is 2^32 − 1, the reach of the block's 32-bit offsets. It is one of the size texts
// passed as format to EExifBlockTooLarge.
inline constexpr const char* SExifBlockTooLarge =
    "An Exif block can hold at most 4294967295 bytes of TIFF data; %d bytes were to be written";
// 65535 is the most a 16-bit tag count holds; %d is the count that was to be written.
inline constexpr const char* STooManyTagsInDirectory =
    "A directory of an Exif block can hold at most 65535 tags; %d were to be written";
// The third size text for EExifBlockTooLarge; %d is the thumbnail's byte count after it was scaled
// down.
inline constexpr const char* SThumbnailTooLarge =
    "The thumbnail takes %d bytes even after it was scaled down and re-encoded, more than an Exif block may hold";
// The message of ENotOnlyASCIIError.
inline constexpr const char* SStringContainsNonASCII = "Tag may contain only ASCII string data";
// ETagAlreadyExists fills %d with the tag's id in decimal, between the escaped quotes.
inline constexpr const char* STagAlreadyExists = "Tag with ID of \"%d\" already exists in section";
// The message of EInvalidExifData.
inline constexpr const char* SInvalidExifData = "No Exif header found";
// The message of EIllegalEditOfExifData, which derives from EExifDataPatcherError.
inline constexpr const char* SIllegalEditOfExifData =
    "Illegal attempt to edit the Exif data in such a way that it would change the file structure";
// The message of EInvalidXMPPacket, which stands outside the Exif exception family.
inline constexpr const char* SInvalidXMPPacket = "XMP packet is not valid";
// This and the three texts after it are the XMP editing texts that EInvalidXMPOperation takes as
// its message.
inline constexpr const char* SSubPropertiesMustBeNamed = "Sub-properties must be named";
inline constexpr const char* SSubPropertiesNotSupported = "Property type does not support sub-properties";
inline constexpr const char* SCannotWriteSingleValueToStructureProperty =
    "Cannot assign a single value to a structure property";
inline constexpr const char* SPreferredPrefixMustBeSet =
    "The schema's PreferredPrefix property must be set before a new item can be added";

// Why a file cannot be cleaned, in words for someone who does not know the
// JPEG format; the caller puts the file's name in front.
inline constexpr const char* SEmptyFile = "empty file";
// DescribeNotJPEG returns this when the first bytes match no kind KindOf knows.
inline constexpr const char* SNotJPEGFile = "not a JPEG file";
// %s: one of the kinds below.
inline constexpr const char* SNotJPEGFileLooksLike = "not a JPEG file (it looks like %s)";
// Each kind carries its own article so that it reads in place of %s, as in "not a JPEG file (it
// looks like a PNG image)".
inline constexpr const char* SKindPNG = "a PNG image";
inline constexpr const char* SKindGIF = "a GIF image";
inline constexpr const char* SKindWebP = "a WebP image";
// StillPictureKind gives this or the AVIF text from the ftyp brands, trying AVIF first.
inline constexpr const char* SKindHEIC = "a HEIC image";
inline constexpr const char* SKindAVIF = "an AVIF image";
inline constexpr const char* SKindTIFF = "a TIFF image";
inline constexpr const char* SKindBMP = "a BMP image";
// The only kind here that is not an image.
inline constexpr const char* SKindPDF = "a PDF document";
// Why a PNG or WebP file cannot be cleaned. %s: a chunk's type ("IDAT").
inline constexpr const char* SNotPNGFile = "not a PNG file";
inline constexpr const char* SNotWebPFile = "not a WebP file";
// The texts ending in "it may be cut short" are for a file that ends before a structure it
// declares is complete.
inline constexpr const char* SPNGEndMissing = "the file ends before its end chunk (IEND): it may be cut short";
inline constexpr const char* SChunkHeaderCut = "the file ends inside a chunk's header: it may be cut short";
inline constexpr const char* SPNGChunkTypeBroken = "a part of it has no valid chunk type";
// Filled by WithText, this gives for example "its IDAT chunk runs past the end of the file: it may
// be cut short".
inline constexpr const char* SPNGChunkCut = "its %s chunk runs past the end of the file: it may be cut short";
// 64 MiB is 67108864 bytes.
inline constexpr const char* SChunkTooLarge = "its %s chunk is larger than 64 MiB";
inline constexpr const char* STooManyChunks = "it holds more than a million chunks";
inline constexpr const char* SPNGFirstNotHeader = "its first chunk is not the image header (IHDR)";
inline constexpr const char* SPNGNoPictureData = "no picture data (no IDAT chunk)";
// %s names a chunk whose checksum failed and which the picture cannot do without.
inline constexpr const char* SPNGPictureChunkDamaged =
    "its %s chunk, which the picture needs, is damaged (its checksum does not match)";
// %s names a critical chunk of a type not known here.
inline constexpr const char* SPNGUnknownCriticalChunk =
    "it holds a chunk (%s) that a viewer must understand to show the picture, and that Vorlanth does not know";
// For a WebP file whose RIFF size field disagrees with its length.
inline constexpr const char* SWebPSizeBroken = "its RIFF size does not match the file";
inline constexpr const char* SWebPChunkCut = "its %s chunk runs past the end of the file: it may be cut short";
// VP8 and VP8L are the two WebP picture chunk types; a file with neither cannot be cleaned.
inline constexpr const char* SWebPNoPictureData = "no picture data (no VP8 or VP8L chunk)";
inline constexpr const char* SWebPHeaderBroken = "its extended header (VP8X) is damaged";
// Why a HEIC or AVIF file cannot be cleaned. %s: a box's type ("meta").
inline constexpr const char* SNotHEIFFile = "not a HEIF file";
// The HEIF texts take a box's four-character type for %s, in the same form as the chunk texts.
inline constexpr const char* SHEIFBoxCut = "its %s box runs past the end of the file: it may be cut short";
inline constexpr const char* SHEIFBoxSizeBroken = "its %s box has a size too small to be one";
inline constexpr const char* SHEIFBoxDamaged = "its %s box is damaged";
// The same 64 MiB bound as for chunks and for the JPEG head.
inline constexpr const char* SHEIFBoxTooLarge = "its %s box is larger than 64 MiB";
inline constexpr const char* STooManyBoxes = "it holds more than a million boxes or items";
inline constexpr const char* SHEIFNoItems = "no item list (no meta box with items and their places)";
inline constexpr const char* SHEIFItemOutside = "the data of one of its items lies outside the file";
// For metadata whose bytes overlap the picture's, so removing them would change the picture.
inline constexpr const char* SHEIFSharedBytes =
    "its metadata shares bytes with the picture, so it cannot be removed without damaging the picture";
inline constexpr const char* SHEIFMetadataPlace =
    "its metadata is not stored in the media data (mdat) or item data (idat) box, where the cleaning can remove it";
inline constexpr const char* SHEIFOffsetFixed =
    "the place of one of its items cannot be written anew (its offset field is too small or missing)";
inline constexpr const char* SHEIFItemRewritten =
    "one of its picture items lies inside a part the cleaning writes anew";
// Here %s names an item rather than a box.
inline constexpr const char* SHEIFItemTooLarge = "its %s item is larger than 64 MiB";
inline constexpr const char* SHEIFPrimaryNotPicture =
    "its primary item, which should be the picture, is an Exif or metadata item";
inline constexpr const char* SHEIFSequence =
    "it holds an image sequence (a moov box), whose places the cleaning does not write anew";
// The JPEG head texts that follow hold no placeholder.
inline constexpr const char* SFileEndsInsideHead = "the file ends inside its header";
inline constexpr const char* SHeadTooLarge = "its header (the metadata before the picture) is larger than 64 MiB";
inline constexpr const char* SSegmentLengthBroken = "a part of its header has a length too small to be one";
inline constexpr const char* SNoFrameHeader = "no frame header before the picture data";
// For a head that has no SOS, so no picture data follows it.
inline constexpr const char* SNoStartOfScan = "no picture data (no start of scan)";
// %s: one of the reasons below.
inline constexpr const char* SCleanedFileFailedCheck = "the cleaned file failed its check: %s";
// The check reasons from here on stand for %s in SCleanedFileFailedCheck, as in "the cleaned file
// failed its check: it still holds an Exif block".
inline constexpr const char* SCheckExifLeft = "it still holds an Exif block";
inline constexpr const char* SCheckFrameHeaderLost = "its frame header is not the original's";
// %s: the kind of segment, as the leak scan names it ("XMP", "comment"...).
inline constexpr const char* SCheckSegmentLeft = "it still holds %s";
// For stray bytes found between the segments of a cleaned JPEG file.
inline constexpr const char* SCheckStrayBytesLeft = "it still holds bytes between its segments";
inline constexpr const char* SCheckJFIFThumbnailLeft = "it still holds a JFIF thumbnail";
// For an Exif block left in the cleaned file that is not the orientation block alone.
inline constexpr const char* SCheckOrientationBlock = "its Exif block is not the original's orientation alone";
inline constexpr const char* SCheckOrientationLost = "it lost the original's orientation";
// For a WebP file whose VP8X flags no longer match the chunks it holds.
inline constexpr const char* SCheckWebPHeader = "its extended header (VP8X) does not match its chunks";
inline constexpr const char* SCheckPictureChunksLost = "its picture chunks are not the original's";
// The HEIF counterpart of the lost picture chunks text.
inline constexpr const char* SCheckPictureItemsLost = "its picture items are not the original's";
inline constexpr const char* SCheckItemPropertiesLost = "its item properties are not the original's";
// %s: a chunk's type.
inline constexpr const char* SCheckChunkDamaged = "its %s chunk is damaged";
// %s: the classes found and where, as a leak summary gives them.
inline constexpr const char* SCleanedFileStillHolds = "the cleaned file still holds: %s";

// What cleaning salvaged, told beside the cleaned file. %s: what was damaged.
inline constexpr const char* SNoteExifRemoved = "Exif block unreadable (%s); removed";
// Notes are told beside a cleaned file, not raised; this one holds no placeholder.
inline constexpr const char* SNoteExifEmptyRemoved = "Exif block empty; removed";
// The SDamage texts describe the damage in an Exif block and read as the parenthesis of
// SNoteExifRemoved, as in "Exif block unreadable (its TIFF header is damaged); removed".
inline constexpr const char* SDamageThumbnailNotJPEG = "thumbnail is not a JPEG";
inline constexpr const char* SDamageThumbnailOutside = "its thumbnail lies outside the block";
inline constexpr const char* SDamageOutsideBlock = "a directory or value lies outside the block";
// For a first directory that is absent, or whose offset points outside the block.
inline constexpr const char* SDamageFirstDirectoryOutside = "its first directory is missing or lies outside the block";
inline constexpr const char* SDamageTiffHeader = "its TIFF header is damaged";
inline constexpr const char* SDamageTiffHeaderCut = "its TIFF header is cut short";
inline constexpr const char* SDamageNoTiffData = "it holds no TIFF data";
// Unlike a damaged Exif block, an unreadable XMP packet is kept as it was rather than removed.
inline constexpr const char* SNoteXMPKept = "XMP packet unreadable; kept as it was";
inline constexpr const char* SNoteXMPTooLarge = "XMP packet too large to write anew; kept as it was";
// The orientation is dropped rather than written anew.
inline constexpr const char* SNoteOrientationNotKept = "orientation unreadable; not kept";
// %s takes the type of the chunk whose checksum failed and which was removed.
inline constexpr const char* SNoteChunkDamagedRemoved = "%s chunk damaged (its checksum does not match); removed";
// Without an end marker, all bytes after the picture's start are kept.
inline constexpr const char* SNoteNoPictureEnd =
    "the picture has no end marker (the file may be cut short); everything after its start is kept";

}  // namespace vorlanth::messages
