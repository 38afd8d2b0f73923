/*
 * Writes the downloaded records as semicolon-separated UTF-8 text, reusing the pane's event texts
 * and number formats.
 */
#include "HistoryCsv.h"

#include <QString>

#include "EventLine.h"

namespace HistoryCsv {

QByteArray Bytes(std::span<const EventRecord> records) {
  const QLatin1StringView lineEnd("\r\n");
  const QLatin1Char split(';');
  QString text = QLatin1StringView(HeaderLine) + lineEnd;
  for (const EventRecord& record : records) {
    const int code = record.Code();
    const QString event = EventText::TextOf(code).trimmed();
    // Codes 0 to 3 have empty text and are skipped.
    if (event.isEmpty())
      continue;
    text += EventText::DateText(record) + split + EventText::TimeText(record) + split +
            QString::number(code) + split + event + split;
    // Otherwise the line ends at the last semicolon, leaving the temperature field empty.
    if (EventText::CarriesTemperature(code))
      text += EventText::TemperatureText(record);
    text += lineEnd;
  }
  return QByteArray(ByteOrderMark) + text.toUtf8();
}

}  // namespace HistoryCsv
