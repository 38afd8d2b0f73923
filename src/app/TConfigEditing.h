#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>

#include "config/ConfigFieldRules.h"

class QLineEdit;
class QWidget;
class TConfigControls;
class TSpinButton;
struct TMainUi;

// The editing rules of the configuration controls: key filters and input
// limits, the repair of a field that is left, the red change marks, the
// operator list, the linked enabling of the two SMS texts and the spin
// buttons of the temperature block. Nothing here talks to the device.
class TConfigEditing : public QObject {
  Q_OBJECT

 public:
  using Action = std::function<void()>;
  using Guard = std::function<void(const Action&)>;

  TConfigEditing(TConfigControls& controls, TMainUi& ui, Guard guarded, QObject* parent = nullptr);

  // While one is alive, changes the program makes leave no marks: values
  // that arrive from the device are shown in their rest colours.
  class QuietMarks {
   public:
    explicit QuietMarks(TConfigEditing& editing)
        : editing_(editing), was_(std::exchange(editing.quiet_, true)) {}
    ~QuietMarks() { editing_.quiet_ = was_; }
    QuietMarks(const QuietMarks&) = delete;
    QuietMarks& operator=(const QuietMarks&) = delete;

   private:
    TConfigEditing& editing_;
    bool was_;
  };

  void Combo_operatorCloseUp();
  void SpinButton1UpClick();
  void SpinButton1DownClick();
  void SpinButton2UpClick();
  void SpinButton2DownClick();
  void SpinButton3UpClick();
  void SpinButton3DownClick();
  void SpinButton4UpClick();
  void SpinButton4DownClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectField(QLineEdit& field, const FieldRule& rule);
  void ConnectChecks();
  void ConnectCombos();
  void ConnectSpin(TSpinButton* spin, void (TConfigEditing::*up)(), void (TConfigEditing::*down)());
  void Leave(QLineEdit& field, LeaveRule rule);
  void Mark(QWidget* control);
  void MarkChange(QWidget* control);
  void StepPeriod(std::uint8_t (*step)(std::uint8_t));

  TConfigControls& controls_;
  Guard guarded_;
  QObject* operatorPopup_ = nullptr;
  bool quiet_ = false;
};
