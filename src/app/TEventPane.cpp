#include "TEventPane.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

TEventPane::TEventPane(QPlainTextEdit& pane, QObject* parent)
    : QObject(parent), pane_(pane), repaint_(new QTimer(this)) {
  repaint_->setSingleShot(true);
  repaint_->setInterval(RepaintEveryMs);
  // Only the text waits; the scroll bar keeps up with every line.
  connect(repaint_, &QTimer::timeout, this, [this] { pane_.viewport()->setUpdatesEnabled(true); });
}

void TEventPane::HoldRepaint() {
  if (repaint_->isActive())
    return;
  pane_.viewport()->setUpdatesEnabled(false);
  repaint_->start();
}

void TEventPane::Insert(const QString& line, const QColor& colour) {
  HoldRepaint();
  QTextCursor cursor(pane_.document());
  cursor.movePosition(QTextCursor::End);
  if (!pane_.document()->isEmpty())
    cursor.insertBlock();
  QTextCharFormat format;
  format.setForeground(colour);
  cursor.insertText(line, format);
}

void TEventPane::Append(const QString& line, const QColor& colour) {
  Insert(line, colour);
}

void TEventPane::AppendInView(const QString& line, const QColor& colour) {
  Insert(line, colour);
  pane_.moveCursor(QTextCursor::End);
}

void TEventPane::AppendInLastColour(const QString& line) {
  QTextCursor end(pane_.document());
  end.movePosition(QTextCursor::End);
  const QBrush brush = end.charFormat().foreground();
  Insert(line, brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color());
}

void TEventPane::Clear() {
  pane_.clear();
}

void TEventPane::ShowEnd() {
  pane_.setFocus();
  pane_.moveCursor(QTextCursor::End);
  pane_.ensureCursorVisible();
}

QString TEventPane::PlainText() const {
  return pane_.toPlainText();
}
