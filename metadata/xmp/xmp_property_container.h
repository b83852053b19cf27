#pragma once

#include <memory>
#include <vector>

namespace vorlanth {

class TXMPProperty;

// An owning list of properties, in document order.
using TXMPPropertyList = std::vector<std::unique_ptr<TXMPProperty>>;

// Walks a property list: MoveNext first, then Current while MoveNext said true.
class IXMPPropertyIterator {
 public:
  virtual ~IXMPPropertyIterator() = default;
  virtual TXMPProperty& Current() = 0;
  virtual bool MoveNext() = 0;
};

// A schema's top-level properties or a property's sub-properties. Handing
// out a property through it never transfers ownership.
class IXMPPropertyContainer {
 public:
  // EListError for an index outside 0 .. Count() - 1.
  virtual TXMPProperty& Items(int index) = 0;
  virtual int Count() = 0;
  virtual std::shared_ptr<IXMPPropertyIterator> GetEnumerator() = 0;

 protected:
  ~IXMPPropertyContainer() = default;
};

// Walks the list itself, not a copy: entries added while walking are met.
class TXMPPropertyEnumerator final : public IXMPPropertyIterator {
 public:
  explicit TXMPPropertyEnumerator(const TXMPPropertyList& list) : FList(&list) {}
  TXMPProperty& Current() override;
  bool MoveNext() override;

 private:
  int FIndex = -1;
  const TXMPPropertyList* FList;
};

}  // namespace vorlanth
