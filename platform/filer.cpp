/*
 * Collects and restores an object's binary properties by running its DefineProperties against one
 * of two filers. The writer runs each write procedure into a fresh memory stream and keeps the
 * bytes by name. The reader feeds each declared property's stored bytes back through its read
 * procedure.
 */
#include "platform/filer.h"

#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

class TBinaryPropertyWriter : public TFiler {
 public:
  void DefineBinaryProperty(const std::string& name, const TStreamProc&, const TStreamProc& writeData,
                            bool hasData) override {
    // Properties without data or without a write procedure are left out of the result altogether.
    if (!hasData || !writeData) return;
    TMemoryStream stream;
    writeData(stream);
    FProperties[name] = stream.ReleaseBytes();
  }

  // Public so that WriteBinaryProperties can move the map out after DefineProperties returns.
  TBinaryProperties FProperties;
};

class TBinaryPropertyReader : public TFiler {
 public:
  explicit TBinaryPropertyReader(const TBinaryProperties& properties) : FProperties(properties) {}

  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc&, bool) override {
    const auto stored = FProperties.find(name);
    if (stored == FProperties.end() || !readData) return;
    TMemoryStream stream(stored->second);
    readData(stream);
  }

 private:
  // A reference: the reader lives only for the one DefineProperties call in ReadBinaryProperties.
  const TBinaryProperties& FProperties;
};

}  // namespace

TBinaryProperties WriteBinaryProperties(TPersistent& object) {
  TBinaryPropertyWriter writer;
  object.DefineProperties(writer);
  return std::move(writer.FProperties);
}

void ReadBinaryProperties(TPersistent& object, const TBinaryProperties& properties) {
  TBinaryPropertyReader reader(properties);
  object.DefineProperties(reader);
}

}  // namespace vorlanth
