// Feeds arbitrary payloads to the decoders of the configuration frames the
// device sends, and arbitrary pasted text to the fields' key filters.
#include <cstddef>
#include <cstdint>

#include "config/ConfigCatalogue.h"
#include "config/ConfigFieldRules.h"
#include "config/ConfigPayloads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const auto type = std::uint8_t(data[0]);
  const QByteArrayView payload(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  ConfigValues values;
  if (DecodeConfigPayload(type, payload, values)) {
    // What was read can always be written back.
    if (const ConfigParameter* p = FindReadType(type))
      (void)BuildConfigPayload(p->WriteType(), values);
  }
  (void)OperatorOfPayload(payload);
  (void)DecodeNotifyMatrix(payload);

  // The bytes as text pasted into a field at some cursor position.
  const QString pasted = QString::fromUtf8(payload);
  const auto rules = ConfigFieldRules();
  const FieldRule& rule = rules[type % rules.size()];
  const QString before = pasted.left(pasted.size() / 3);
  const int cursor = int(type) % (int(pasted.size()) + 2) - 1;
  const FieldEdit edit = FilterEdit(before, pasted, cursor, rule);
  if (edit.cursor < 0 || edit.cursor > edit.text.size())
    __builtin_trap();
  return 0;
}
