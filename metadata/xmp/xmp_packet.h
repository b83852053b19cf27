#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/xmp/xmp_date_time.h"
#include "metadata/xmp/xmp_known_schemas.h"
#include "metadata/xmp/xmp_schema.h"
#include "metadata/xmp/xmp_update_policy.h"
#include "platform/stream_persist.h"
#include "platform/xml_dom.h"

namespace vorlanth {

// An XMP packet: a live model over its XML document. Schemas and properties
// view the document's nodes, edits change the document at once, and saving
// writes the document itself, so whatever the model does not understand
// survives a load and save.
class TXMPPacket : public TPersistent, public IStreamPersist {
 public:
  TXMPPacket();
  TXMPPacket(const TXMPPacket&) = delete;
  TXMPPacket& operator=(const TXMPPacket&) = delete;
  ~TXMPPacket() override;

  // Drops the document and every schema; the policy and the header flag stay.
  void Clear();

  // Sorted by namespace URI regardless of ASCII case.
  TXMPSchema& Schemas(int index);
  int SchemaCount() const { return static_cast<int>(FSchemas.size()); }
  bool IsEmpty() const { return FSchemas.empty(); }
  // Whether the packet holds a document, as one read from a file does even
  // when all its properties are attributes, which make no schema.
  bool HasDocument() const { return FDocument != nullptr; }
  // The document as read, or as last written; null without one.
  std::shared_ptr<TDOMDocument> Document() const { return FDocument; }
  // URIs that differ only in ASCII case name the same schema. The kind forms
  // raise ERangeError for skCustom.
  TXMPSchema* FindSchema(std::string_view namespaceURI);
  TXMPSchema* FindSchema(TXMPSchemaKind kind);
  // Without a description element a new rdf:Description is made for the schema.
  TXMPSchema& FindOrAddSchema(std::string_view namespaceURI, const TDOMNode& descriptionElement = {});
  TXMPSchema& FindOrAddSchema(TXMPSchemaKind kind);

  TXMPUpdatePolicy UpdatePolicy() const { return FUpdatePolicy; }
  void SetUpdatePolicy(TXMPUpdatePolicy policy) { FUpdatePolicy = policy; }
  // Whether the stream form starts with the 29-byte XMP segment header.
  bool HasSegmentHeader() const { return FHasSegmentHeader; }
  void SetHasSegmentHeader(bool value) { FHasSegmentHeader = value; }

  // Replaces the content with the packet at the stream's position, with or
  // without the segment header; EInvalidXMPPacket when it is not one.
  void LoadFromStream(TStream& stream) override;
  // Writes the header when HasSegmentHeader is set, the document, and one space.
  void SaveToStream(TStream& stream) override;

  void RemoveProperty(TXMPSchemaKind kind, std::string_view name);
  void RemoveProperties(TXMPSchemaKind kind, const std::vector<std::string>& names);
  // Writes a top-level property under policy; the empty value removes it.
  void UpdateProperty(TXMPUpdatePolicy policy, TXMPSchemaKind kind, std::string_view name, TXMPPropertyForm form,
                      std::u16string_view value);
  // The same under UpdatePolicy(). A simple TIFF property whose name starts
  // with a capital also updates or removes an existing all-lower-case twin.
  void UpdateProperty(TXMPSchemaKind kind, std::string_view name, TXMPPropertyForm form, std::u16string_view value);
  void UpdateProperty(TXMPSchemaKind kind, std::string_view name, std::int32_t value);
  // A zero date-time removes the property. With applyLocalBias the text
  // carries the offset that utcOffset reports.
  void UpdateDateTimeProperty(TXMPSchemaKind kind, std::string_view name, TDateTime value, bool applyLocalBias,
                              const TUTCOffsetSource& utcOffset = SystemUTCOffsetMinutes);

 private:
  using TSchemaList = std::vector<std::unique_ptr<TXMPSchema>>;
  TSchemaList::iterator SchemaPosition(std::string_view namespaceURI);
  // Gives a packet without document the empty packet's document.
  void EnsureDocument();

  std::shared_ptr<TDOMDocument> FDocument;
  TDOMNode FRDFElement;
  TSchemaList FSchemas;
  TXMPUpdatePolicy FUpdatePolicy = TXMPUpdatePolicy::upAddOrUpdate;
  bool FHasSegmentHeader = false;
};

// The packet an Exif container owns; it is a packet like any other.
class TContainedXMPPacket : public TXMPPacket {
 public:
  using TXMPPacket::TXMPPacket;
};

}  // namespace vorlanth
