#pragma once

class QWidget;

// Moves a top-level window so that its frame sits in the middle of its
// parent's window, or of its screen when it has no visible parent.
void CentreOnParent(QWidget* window);
