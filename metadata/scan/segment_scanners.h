#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metadata/scan/finding_sink.h"
#include "platform/xml_dom.h"

// The scanners of the segment kinds, one file each. They read only the bytes
// they are given, which the caller has read from the file within its bounds;
// damage they meet becomes a finding, never an out-of-bounds read.
namespace vorlanth {

// A TIFF structure from its header on (the payload of an Exif segment after
// "Exif\0\0", or a Photoshop Exif resource).
void ScanExifBlock(std::span<const std::uint8_t> tiff, const TFindingSink& sink);

// An XMP packet, without the namespace and NUL in front of it.
void ScanXMPPacket(std::span<const std::uint8_t> packet, const TFindingSink& sink);
// The same for the document a packet of packetSize bytes holds, parsed
// already (null: the packet is no document).
void ScanXMPDocument(TDOMDocument* document, std::size_t packetSize, const TFindingSink& sink);

// IPTC-IIM datasets, as a Photoshop IPTC resource holds them.
void ScanIPTCRecords(std::span<const std::uint8_t> records, const TFindingSink& sink);
// The runs of IPTC-IIM datasets found anywhere in the data, as trailers of
// other programs (Photo Mechanic, FotoStation) hold them.
void ScanIPTCWithin(std::span<const std::uint8_t> data, const TFindingSink& sink);

// These take the segment's whole data, signature included.
void ScanPhotoshopSegment(std::span<const std::uint8_t> data, const TFindingSink& sink);
void ScanCommentSegment(std::span<const std::uint8_t> data, const TFindingSink& sink);
void ScanJFIFSegment(std::span<const std::uint8_t> data, const TFindingSink& sink);
void ScanJFXXSegment(std::span<const std::uint8_t> data, const TFindingSink& sink);
void ScanFPXRSegment(std::span<const std::uint8_t> data, const TFindingSink& sink);
void ScanDuckySegment(std::span<const std::uint8_t> data, const TFindingSink& sink);
void ScanPictureInfoSegment(std::span<const std::uint8_t> data, const TFindingSink& sink);

// Vendor blocks. A block of unknown format, or one its decoder cannot read,
// is reported in every class a maker keeps in such blocks.
void ReportUnreadVendorData(std::span<const std::uint8_t> data, const TFindingSink& sink);
// The FFF data of FLIR's APP1 pieces put together: its record directory,
// the camera, GPS and picture records.
void ScanFLIRData(std::span<const std::uint8_t> fff, const TFindingSink& sink);
// GoPro's APP6 block after its "GoPro\0" signature: GPMF key-length-values.
void ScanGoProBlock(std::span<const std::uint8_t> gpmf, const TFindingSink& sink);
// Canon's CIFF heap in APP0, whole, from its byte order mark on.
void ScanCIFFBlock(std::span<const std::uint8_t> data, const TFindingSink& sink);

// The e-mail address (person) and the date (time) in free text, if any.
void AddTextClues(std::string_view text, const TFindingSink& sink);
void AddTextClues(const std::vector<std::string>& strings, const TFindingSink& sink);

}  // namespace vorlanth
