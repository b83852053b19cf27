/*
 * Checks that XMP packets found in JPEG files survive a load, save and reload unchanged. PacketsOf
 * scans each file for an XMP payload and keeps only the files that have one, each with its path
 * for tracing. The shared check loads each payload and records a description of the model. It then
 * saves the packet to a stream and reloads it, and compares both the description and the saved
 * text. The corpus test runs only where the corpus is available, while the sample test always
 * runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "metadata/xmp/xmp_packet.h"
#include "tests/support/bytes.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"
#include "tests/support/xmp_packets.h"
#include "tests/support/xmp_payload_scan.h"

namespace vorlanth {
namespace {

struct TCorpusPacket {
  std::string Path;
  test::Bytes Payload;
};

std::vector<TCorpusPacket> PacketsOf(const std::vector<std::filesystem::path>& files) {
  std::vector<TCorpusPacket> packets;
  for (const auto& path : files) {
    if (auto payload = test::ScanForXMPPayload(test::ReadFile(path.string()))) {
      packets.push_back({path.string(), std::move(*payload)});
    }
  }
  return packets;
}

void ExpectEveryPacketLoadsSavesAndLoadsAgainUnchanged(const std::vector<std::filesystem::path>& files) {
  const auto packets = PacketsOf(files);
  // At least one packet is required, so the test cannot pass when no file holds XMP.
  ASSERT_FALSE(packets.empty());
  for (const auto& [path, payload] : packets) {
    SCOPED_TRACE(path);
    TXMPPacket packet;
    TMemoryStream input(payload);
    ASSERT_NO_THROW(packet.LoadFromStream(input));
    EXPECT_TRUE(packet.HasSegmentHeader());
    const std::string model = test::DescribePacket(packet);

    TMemoryStream saved;
    packet.SaveToStream(saved);
    // The reload must start at the first saved byte, so the position is set back to 0 first.
    saved.SetPosition(0);
    TXMPPacket reloaded;
    ASSERT_NO_THROW(reloaded.LoadFromStream(saved));
    EXPECT_EQ(test::DescribePacket(reloaded), model);
    EXPECT_EQ(test::SavedText(reloaded), std::string(saved.Bytes().begin(), saved.Bytes().end()));
  }
}

TEST(XMPCorpus, EveryPacketLoadsSavesAndLoadsAgainUnchanged) {
  VORLANTH_NEEDS_CORPUS();
  ExpectEveryPacketLoadsSavesAndLoadsAgainUnchanged(test::CorpusJpegFiles());
}

TEST(XMPCorpus, TheSamplePacketLoadsSavesAndLoadsAgainUnchanged) {
  ExpectEveryPacketLoadsSavesAndLoadsAgainUnchanged(test::SampleJpegFiles());
}

}  // namespace
}  // namespace vorlanth
