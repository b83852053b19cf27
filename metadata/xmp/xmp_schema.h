#pragma once

#include <string>
#include <string_view>

#include "metadata/xmp/xmp_known_schemas.h"
#include "metadata/xmp/xmp_property.h"

namespace vorlanth {

class TXMPPacket;

// The properties of one namespace in a packet, wherever in the packet's
// descriptions they stand.
class TXMPSchema : public TPersistent, public IXMPPropertyContainer {
 public:
  // A schema of the known-schema table takes its kind and prefix from the
  // table and declares that prefix on its description element, unless the
  // prefix stands for another namespace there.
  TXMPSchema(TXMPPacket& owner, std::string namespaceURI, TDOMNode descriptionElement);
  TXMPSchema(const TXMPSchema&) = delete;
  TXMPSchema& operator=(const TXMPSchema&) = delete;
  ~TXMPSchema() override;

  TXMPPacket& Owner() const { return *FOwner; }
  TXMPSchemaKind Kind() const { return FKind; }
  const std::string& NamespaceURI() const { return FNamespaceURI; }
  // The element new properties are appended to: the description in which the
  // schema was first met or which was made for it.
  const TDOMNode& DescriptionElement() const { return FDescriptionElement; }
  // The prefix given to new property elements.
  const std::string& PreferredPrefix() const { return FPreferredPrefix; }
  void SetPreferredPrefix(std::string prefix) { FPreferredPrefix = std::move(prefix); }

  TXMPProperty& Properties(int index);
  int PropertyCount() const { return static_cast<int>(FProperties.size()); }
  TXMPProperty& Items(int index) override { return Properties(index); }
  int Count() override { return PropertyCount(); }
  std::shared_ptr<IXMPPropertyIterator> GetEnumerator() override;

  // A new simple property without value, at the end of the description.
  TXMPProperty& AddProperty(std::string_view name);
  // The first property with this local name (case-sensitive), or null.
  TXMPProperty* FindProperty(std::string_view name);
  // Removes the first property with this name; the empty name removes nothing.
  bool RemoveProperty(std::string_view name);
  // Wraps an element that is already in the document as a new top-level property.
  TXMPProperty& AddPropertyFromElement(const TDOMNode& element);

 private:
  TXMPSchemaKind FKind = TXMPSchemaKind::skCustom;
  TDOMNode FDescriptionElement;
  TXMPPacket* FOwner;
  std::string FPreferredPrefix;
  TXMPPropertyList FProperties;
  std::string FNamespaceURI;
};

}  // namespace vorlanth
