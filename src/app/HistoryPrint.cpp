#include "HistoryPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kPointsPerInch = 72.0;
// A line moved to a page's top may start a hair above it.
constexpr double kSlack = 1.0;

struct PlacedLine {
  QTextLine line;
  QPointF origin;  // its block's position in the document
};

// The pane's font is set in screen pixels; on paper it keeps the size it
// has on the screen, not the size of so many printer dots.
QFont PaperFont(const QPlainTextEdit& pane) {
  QFont font = pane.document()->defaultFont();
  if (font.pixelSize() > 0)
    font.setPointSizeF(font.pixelSize() * kPointsPerInch / pane.logicalDpiY());
  return font;
}

}  // namespace

namespace HistoryPrint {

int Print(const QPlainTextEdit& pane, QPrinter& printer) {
  printer.setDocName(JobTitle);
  // A copy with the paged layout; the pane itself stays as it is.
  const std::unique_ptr<QTextDocument> document(pane.document()->clone());
  document->setDefaultFont(PaperFont(pane));
  document->documentLayout()->setPaintDevice(&printer);
  document->setDocumentMargin(0);

  QPainter painter;
  if (!painter.begin(&printer))
    throw std::runtime_error("Nie można rozpocząć wydruku");
  const QRectF area = printer.pageRect(QPrinter::DevicePixel);
  document->setPageSize(area.size());

  // The paged layout moves a line that would cross a page's foot to the
  // next page, but its block still reaches back: each line is drawn alone,
  // on the page it was moved to, so none shows twice.
  const QAbstractTextDocumentLayout& layout = *document->documentLayout();
  std::vector<std::vector<PlacedLine>> pages(std::size_t(std::max(1, document->pageCount())));
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QPointF origin = layout.blockBoundingRect(block).topLeft();
    const QTextLayout* lines = block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      const auto page =
          std::size_t(std::max(0.0, (origin.y() + line.y() + kSlack) / area.height()));
      if (page >= pages.size())
        pages.resize(page + 1);
      pages[page].push_back({line, origin});
    }
  }
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (page > 0 && !printer.newPage())
      throw std::runtime_error("Błąd wydruku");
    painter.save();
    painter.translate(0, -double(page) * area.height());
    for (const PlacedLine& placed : pages[page]) {
      // Lines without a colour of their own print black.
      painter.setPen(Qt::black);
      placed.line.draw(&painter, placed.origin);
    }
    painter.restore();
  }
  if (!painter.end())
    throw std::runtime_error("Błąd wydruku");
  return int(pages.size());
}

}  // namespace HistoryPrint
