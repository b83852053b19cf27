/*
 * Edits top-level properties under an update policy. Removal goes through FindSchema, so it never
 * creates a document or a schema. Writing adds a schema or property only under upAddOrUpdate. The
 * integer and date-time forms turn their values into text and pass through the policy-driven
 * UpdateProperty, so they share its TIFF twin handling.
 */
#include "metadata/xmp/xmp_packet.h"
#include "platform/ascii_case.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

std::u16string_view WithoutTrailingBlanks(std::u16string_view value) {
  while (!value.empty() && value.back() <= u' ') value.remove_suffix(1);
  return value;
}

}  // namespace

void TXMPPacket::RemoveProperty(TXMPSchemaKind kind, std::string_view name) {
  if (TXMPSchema* schema = FindSchema(kind)) schema->RemoveProperty(name);
}

void TXMPPacket::RemoveProperties(TXMPSchemaKind kind, const std::vector<std::string>& names) {
  for (const std::string& name : names) RemoveProperty(kind, name);
}

void TXMPPacket::UpdateProperty(TXMPUpdatePolicy policy, TXMPSchemaKind kind, std::string_view name,
                                TXMPPropertyForm form, std::u16string_view value) {
  // Emptiness is tested before the trailing blanks are trimmed.
  if (policy == TXMPUpdatePolicy::upRemove || value.empty()) {
    RemoveProperty(kind, name);
    return;
  }
  const bool mayAdd = policy == TXMPUpdatePolicy::upAddOrUpdate;
  TXMPSchema* schema = mayAdd ? &FindOrAddSchema(kind) : FindSchema(kind);
  // Under upUpdateExisting, a missing schema or a missing property ends the call with nothing
  // written.
  if (!schema) return;
  TXMPProperty* property = schema->FindProperty(name);
  if (!property) {
    if (!mayAdd) return;
    property = &schema->AddProperty(name);
  }
  // The form is set before the value, so WriteValue splits or stores the value according to the
  // new form.
  property->SetForm(form);
  property->WriteValue(WithoutTrailingBlanks(value));
}

void TXMPPacket::UpdateProperty(TXMPSchemaKind kind, std::string_view name, TXMPPropertyForm form,
                                std::u16string_view value) {
  UpdateProperty(FUpdatePolicy, kind, name, form, value);
  // Some writers spell TIFF properties all in lower case; such a twin is
  // kept in step, but never created.
  if (kind == TXMPSchemaKind::skTIFF && form == TXMPPropertyForm::pfSimple && !name.empty() &&
      AsciiUpperCase(name.front()) == name.front()) {
    // For the name ImageWidth the twin is imagewidth. Under upRemove, or with an empty value, the
    // twin is removed as well.
    const TXMPUpdatePolicy policy =
        FUpdatePolicy == TXMPUpdatePolicy::upAddOrUpdate ? TXMPUpdatePolicy::upUpdateExisting : FUpdatePolicy;
    UpdateProperty(policy, kind, AsciiLowerCase(name), form, value);
  }
}

void TXMPPacket::UpdateProperty(TXMPSchemaKind kind, std::string_view name, std::int32_t value) {
  UpdateProperty(kind, name, TXMPPropertyForm::pfSimple, Utf8ToUtf16(std::to_string(value)));
}

void TXMPPacket::UpdateDateTimeProperty(TXMPSchemaKind kind, std::string_view name, TDateTime value,
                                        bool applyLocalBias, const TUTCOffsetSource& utcOffset) {
  // A zero TDateTime means removal; it is never written as a date.
  if (value == 0) {
    RemoveProperty(kind, name);
    return;
  }
  // Without applyLocalBias the offset is 0, so the text ends in "Z", and utcOffset is called only
  // when the bias applies.
  const std::string text = XMPDateTimeText(value, applyLocalBias ? utcOffset() : 0);
  UpdateProperty(kind, name, TXMPPropertyForm::pfSimple, Utf8ToUtf16(text));
}

}  // namespace vorlanth
