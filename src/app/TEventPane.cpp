/*
 * Appends coloured lines to a plain-text pane and limits repaints. The first insert of a burst
 * switches the pane's updates off and starts a single-shot 40 ms timer. Its timeout switches
 * updates back on, first moving the caret to the end if a caller asked for that during the hold.
 */
#include "TEventPane.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

TEventPane::TEventPane(QPlainTextEdit& pane, QObject* parent)
    : QObject(parent), pane_(pane), repaint_(new QTimer(this)) {
  repaint_->setSingleShot(true);
  repaint_->setInterval(RepaintEveryMs);
  // Switching updates back on repaints the whole pane, scroll bar included.
  connect(repaint_, &QTimer::timeout, this, [this] {
    if (endWanted_)
      MoveToEnd();
    pane_.setUpdatesEnabled(true);
  });
}

void TEventPane::MoveToEnd() {
  endWanted_ = false;
  pane_.moveCursor(QTextCursor::End);
  pane_.ensureCursorVisible();
}

// An active timer is not restarted, so a steady stream of lines still repaints every 40 ms instead
// of waiting for a pause.
void TEventPane::HoldRepaint() {
  if (repaint_->isActive())
    return;
  pane_.setUpdatesEnabled(false);
  repaint_->start();
}

void TEventPane::Insert(const QString& line, const QColor& colour) {
  HoldRepaint();
  QTextCursor cursor(pane_.document());
  cursor.movePosition(QTextCursor::End);
  // The first line of an empty pane gets no empty block above it.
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
  KeepEndInView();
}

void TEventPane::KeepEndInView() {
  // While a burst holds the repaint, the caret goes to the end once, just
  // before the pane is shown again.
  if (repaint_->isActive())
    endWanted_ = true;
  else
    MoveToEnd();
}

void TEventPane::AppendInLastColour(const QString& line) {
  QTextCursor end(pane_.document());
  end.movePosition(QTextCursor::End);
  // The foreground of the format at the end has no brush when the pane is empty or no colour was
  // set; such lines fall back to black.
  const QBrush brush = end.charFormat().foreground();
  Insert(line, brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color());
}

// Clearing leaves a running repaint timer alone; its timeout still switches updates back on.
void TEventPane::Clear() {
  pane_.clear();
}

void TEventPane::ShowEnd() {
  pane_.setFocus();
  KeepEndInView();
}

QString TEventPane::PlainText() const {
  return pane_.toPlainText();
}
