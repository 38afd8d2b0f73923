#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "app/QtPrompts.h"

namespace {

// Chooses a file that is already there in the real save dialog, as a user
// would, and answers any question that follows with "No".
TEST(QtPromptsTest, SaveDialogReplacesAnExistingFileWithoutAsking) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("stary.ncf"));
  QFile existing(path);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();

  bool asked = false;
  QTimer user;
  user.callOnTimeout([&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      asked = true;
      box->done(QMessageBox::No);
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      if (asked) {
        dialog->reject();
        return;
      }
      dialog->selectFile(path);
      // Queued: a question it asks runs a loop of its own, in which this
      // timer must tick again.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
  });
  user.start(10);
  QtPrompts prompts;
  const QString chosen =
      prompts.AskSaveFileName({QStringLiteral("*.ncf")}, QStringLiteral("tcf"), folder.path());
  EXPECT_FALSE(asked);
  EXPECT_EQ(chosen, path);
}

}  // namespace
