#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "metadata/xmp/xmp_property_container.h"
#include "platform/object.h"
#include "platform/xml_dom.h"

namespace vorlanth {

class TXMPSchema;

// How a property holds its value: text, or one of the RDF containers.
enum class TXMPPropertyForm : std::uint8_t {
  pfSimple,
  pfStructure,
  pfAlternatives,
  pfUnorderedArray,
  pfOrderedArray,
};

// One property or sub-property: a live view of its element in the packet's
// document. Its form and sub-properties are worked out from the document on
// first use; every edit changes the document at once.
class TXMPProperty : public TPersistent, public IXMPPropertyContainer {
 public:
  TXMPProperty(TXMPSchema& schema, TXMPProperty* parentProperty, TDOMNode element);
  TXMPProperty(const TXMPProperty&) = delete;
  TXMPProperty& operator=(const TXMPProperty&) = delete;
  ~TXMPProperty() override;

  TXMPSchema& Schema() const { return *FSchema; }
  TXMPProperty* ParentProperty() const { return FParentProperty; }
  const TDOMNode& Element() const { return FElement; }
  // The first significant child of the element: its text, or the container
  // element of a structure or array; absent when there is none.
  const TDOMNode& ValueNode();

  // The element's local name; for an item of alternatives its language; for
  // an array item the empty text.
  std::u16string Name();

  TXMPPropertyForm Form();
  // Converts the property, carrying its values over into the new form.
  void SetForm(TXMPPropertyForm form);
  bool HasSubProperties() { return Form() != TXMPPropertyForm::pfSimple; }

  TXMPProperty& SubProperties(int index);
  int SubPropertyCount();
  // Adds or removes items at the end.
  void SetSubPropertyCount(int count);
  TXMPProperty& Items(int index) override { return SubProperties(index); }
  int Count() override { return SubPropertyCount(); }
  std::shared_ptr<IXMPPropertyIterator> GetEnumerator() override;

  // The value as text: a simple value, the default item of alternatives, or
  // the items of an array joined with ",".
  std::u16string ReadValue(std::u16string_view defaultValue = u"");
  // Sets the value; an array value is split into items at "," and ";".
  void WriteValue(std::u16string_view value);

  TXMPProperty& AddSubProperty(std::u16string_view name);
  // A structure's field by local name, or an alternative by its language
  // regardless of ASCII case; null when there is none.
  TXMPProperty* FindSubProperty(std::u16string_view name);
  TXMPProperty& FindOrAddSubProperty(std::u16string_view name);
  // Removes the first sub-property whose Name() is exactly name.
  bool RemoveSubProperty(std::u16string_view name);
  // Writes one sub-property under the update policy of the schema's packet;
  // the empty value removes it.
  void UpdateSubProperty(std::u16string_view name, TXMPPropertyForm form, std::u16string_view value);
  void UpdateSubProperty(std::u16string_view name, std::int32_t value);
  void UpdateSubProperty(std::u16string_view name, bool value);

 private:
  TXMPPropertyList& LoadedSubProperties();
  TXMPProperty& AppendSubProperty(const TDOMNode& element);
  void RemoveSubPropertyAt(std::size_t index);

  TDOMNode FValueNode;
  TDOMNode FElement;
  TXMPPropertyForm FForm = TXMPPropertyForm::pfSimple;
  bool FFormKnown = false;
  TXMPProperty* FParentProperty;
  TXMPSchema* FSchema;
  bool FSubPropertiesLoaded = false;
  TXMPPropertyList FSubProperties;
};

}  // namespace vorlanth
