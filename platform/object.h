#pragma once

#include <functional>
#include <string>

namespace vorlanth {

class TFiler;

// Root of the class hierarchy of the library: gives every object a virtual
// destructor and a class name for messages.
class TObject {
 public:
  virtual ~TObject() = default;
  std::string ClassName() const;
};

// A change callback; the sender is the object that changed.
using TNotifyEvent = std::function<void(TObject* sender)>;

// An object whose content another object of a suitable class can take over.
// Assign tries the target's own rules first and then asks the source to
// assign itself; when neither knows the pair, EConvertError is raised.
class TPersistent : public TObject {
 public:
  virtual void Assign(const TPersistent& source);
  // Declares to a filer the properties that the object streams in a form of
  // its own; the base declares none.
  virtual void DefineProperties(TFiler& filer);

 protected:
  virtual void AssignTo(TPersistent& dest) const;
};

}  // namespace vorlanth
