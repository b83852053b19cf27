#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metadata/scan/leak_report.h"

namespace vorlanth {

// Where the scanner of one segment puts its findings: the report's list,
// under the segment's name, and the list of the report's segment (or
// region) at segmentIndex, so that each finding can be shown where it lies.
// The name of an image inside the file goes in front ("MPF image 2 Exif"),
// so that the segment scanners need not know in which image they are.
class TFindingSink {
 public:
  TFindingSink(TLeakReport& report, std::size_t segmentIndex, std::string imagePrefix, std::string segment)
      : FReport(&report),
        FSegmentIndex(segmentIndex),
        FImagePrefix(std::move(imagePrefix)),
        FSegment(std::move(segment)) {}

  // The same report, stretch of the file and image; another name for the
  // part of it that holds the findings ("IPTC" in a Photoshop segment).
  TFindingSink Within(std::string_view segment) const {
    return {*FReport, FSegmentIndex, FImagePrefix, std::string(segment)};
  }

  // The name and the value are made printable and short here.
  void Add(TLeakClass leakClass, std::string_view name, std::string_view value) const;

 private:
  TLeakReport* FReport;
  std::size_t FSegmentIndex;
  std::string FImagePrefix;  // "" for the file's own picture, else ending with a space
  std::string FSegment;
};

// Findings gathered before they go to a sink, one per name and class: the
// values of repeated items (keywords, the entries of an array) are joined
// with "; " in the order they came.
class TMergedFindings {
 public:
  // Blank values are passed over.
  void Add(TLeakClass leakClass, const std::string& name, std::string_view value);
  void ReportTo(const TFindingSink& sink) const;

 private:
  struct TEntry {
    TLeakClass Class;
    std::string Name;
    std::string Value;
  };

  std::vector<TEntry> FEntries;
  std::map<std::pair<std::string, TLeakClass>, std::size_t> FIndex;
};

// Lists a stretch of the file that is no marker segment (a chunk, a
// trailer) in report; its findings go into it under the segment name given.
TFindingSink AddRegion(TLeakReport& report, std::int64_t offset, std::int64_t size, const std::string& kind,
                       const std::string& segment);

// "N bytes", the value of findings that are binary data.
std::string ByteCountText(long long count);

}  // namespace vorlanth
