#pragma once

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QWidget;
class TSpinButton;

// The look of the main window: every control, named as the handlers know it
// (the member name is also the control's objectName). Holds no behaviour;
// the window class connects the controls.
struct TMainUi {
  // Rows of the notification matrix, in the order of its bytes, and the
  // captions shown for them.
  static constexpr int kMatrixRows = 5;
  static constexpr int kMatrixColumns = 8;
  static constexpr std::array<const char*, kMatrixRows> kMatrixRowNames{"IN1", "IN2", "T1", "T2",
                                                                        "T3"};
  static constexpr std::array<const char16_t*, kMatrixRows> kMatrixRowLabels{u"IN1", u"IN2", u"T",
                                                                             u"BT", u"ZS"};
  enum MatrixTab { kTabSms = 0, kTabVoice = 1 };

  // Communication panel
  QGroupBox* PanelKomunikacji = nullptr;
  QPushButton* ButtonCom = nullptr;
  QComboBox* ComCombo = nullptr;
  QLineEdit* Edit_haslo = nullptr;
  QCheckBox* BoxSerwis = nullptr;
  QPushButton* Button_polacz = nullptr;
  QPushButton* Button_rozlacz = nullptr;
  QLineEdit* Edit_status = nullptr;
  QLineEdit* Edit_logon = nullptr;
  QToolButton* Icon_get = nullptr;
  QToolButton* Icon_put = nullptr;
  QToolButton* SpeedButton2 = nullptr;  // open a configuration file
  QToolButton* SpeedButton1 = nullptr;  // save a configuration file

  // "Opcje TQ-7"
  QGroupBox* GroupOpcje = nullptr;
  QLabel* TextWersja = nullptr;
  QPushButton* Button_zmiana_hasla = nullptr;
  QPushButton* ButtonFirmware = nullptr;
  QPushButton* ButtonRestart = nullptr;
  QPushButton* ButtonResetlimit = nullptr;
  QPushButton* ButtonZegar = nullptr;

  // "Modem GSM"
  QGroupBox* GroupModem = nullptr;
  QStatusBar* StatusBar = nullptr;
  QLabel* StatusBarPanel = nullptr;  // the status bar's only panel
  QProgressBar* BarRSSI = nullptr;
  QLabel* LabelZd = nullptr;

  // "Stan"
  QGroupBox* GroupStan = nullptr;
  QLineEdit* Temp1 = nullptr;
  QLineEdit* Ubat = nullptr;
  QLabel* Batile = nullptr;
  QLineEdit* Uzs = nullptr;
  QLabel* PanelIN1 = nullptr;
  QLabel* PanelIN2 = nullptr;
  QLabel* PanelPK = nullptr;
  QLabel* PanelOut2 = nullptr;

  QPushButton* ButtonKonfig = nullptr;

  // "Rejestr zdarzeń"
  QGroupBox* GroupRejestr = nullptr;
  QPushButton* ButtonPobierz = nullptr;
  QPushButton* ButtonSTOP = nullptr;
  QProgressBar* TempBar = nullptr;
  QPushButton* ButtonKasuj = nullptr;
  QPushButton* ButtonCLR = nullptr;
  QPushButton* Button1 = nullptr;  // "Drukuj"
  QPushButton* ButtonZapisz = nullptr;
  QPlainTextEdit* trm = nullptr;

  // "Numery telefonów"
  QGroupBox* GroupNumery = nullptr;
  QLineEdit* Edit_Tel1 = nullptr;
  QLineEdit* Edit_Tel2 = nullptr;
  QLineEdit* Edit_Tel3 = nullptr;
  QLineEdit* Edit_Tel4 = nullptr;
  QLineEdit* Edit_Tel5 = nullptr;
  QLineEdit* Edit_Tel6 = nullptr;
  QLineEdit* Edit_Tel7 = nullptr;
  QLineEdit* Edit_Tel8 = nullptr;
  QLabel* LabelSMS = nullptr;
  QLineEdit* Edit_LimitSMS = nullptr;
  QLabel* LabelVoice = nullptr;
  QLineEdit* Edit_LimitVoice = nullptr;
  QLineEdit* JakiStan = nullptr;
  QComboBox* Combo_operator = nullptr;
  QLineEdit* Edit_operator = nullptr;
  QLineEdit* Edit_pin = nullptr;

  // "Opcje wejść"
  QGroupBox* GroupOpcjeWejsc = nullptr;
  QCheckBox* BoxAutoTest = nullptr;
  QLineEdit* EditAutotest = nullptr;
  QLineEdit* IleTest = nullptr;
  QTabWidget* TabSMSVoice = nullptr;
  // Matrix[row][tab][column]: row in the order of kMatrixRowNames, tab
  // kTabSms or kTabVoice, column 0 for phone 1. Byte i of the matrix is
  // row i / 2, tab i % 2, with column 0 in bit 7.
  std::array<std::array<std::array<QCheckBox*, kMatrixColumns>, 2>, kMatrixRows> Matrix{};

  // "Opcje wyjść"
  QGroupBox* GroupOpcjeWyjsc = nullptr;
  QLineEdit* Edit_Out1zal = nullptr;
  QLineEdit* Edit_Out1wyl = nullptr;
  QCheckBox* BoxOut1NC = nullptr;
  QCheckBox* BoxOut1Mono = nullptr;
  QLineEdit* Out1Czas = nullptr;
  QComboBox* ComboOut1 = nullptr;
  QLineEdit* Edit_Out2zal = nullptr;
  QLineEdit* Edit_Out2wyl = nullptr;
  QCheckBox* BoxOut2NC = nullptr;
  QCheckBox* BoxOut2Mono = nullptr;
  QLineEdit* Out2Czas = nullptr;
  QComboBox* ComboOut2 = nullptr;
  QCheckBox* BoxPotw = nullptr;
  QLineEdit* EditPotw = nullptr;

  // "Czujnik temperatury"
  QGroupBox* GroupCzujnik = nullptr;
  QLineEdit* Edit_T1a = nullptr;
  QLineEdit* Edit_T1ok = nullptr;
  QLineEdit* Edit_T1n = nullptr;
  QLineEdit* Edit_T1Max = nullptr;
  TSpinButton* SpinButton1 = nullptr;
  QLineEdit* Edit_T1Min = nullptr;
  TSpinButton* SpinButton2 = nullptr;
  QLineEdit* Edit_T1Korekta = nullptr;
  TSpinButton* SpinButton3 = nullptr;
  QLineEdit* TempZapisz = nullptr;
  TSpinButton* SpinButton4 = nullptr;

  // "Wejścia"
  QGroupBox* GroupWejscia = nullptr;
  QLineEdit* Edit_IN1A = nullptr;
  QLineEdit* Edit_IN1N = nullptr;
  QLineEdit* Edit_IN2A = nullptr;
  QLineEdit* Edit_IN2N = nullptr;
  QLineEdit* Edit_ACa = nullptr;
  QLineEdit* Edit_ACn = nullptr;
  QLineEdit* Edit_DCa = nullptr;
  QLineEdit* Edit_DCn = nullptr;

  // Menu
  QAction* Odczyt1 = nullptr;      // "Plik" / "Odczyt"
  QAction* Zapis1 = nullptr;       // "Plik" / "Zapis"
  QAction* Pobierz1 = nullptr;     // "Dane" / "Odczyt"
  QAction* Zapisz1 = nullptr;      // "Dane" / "Zapisz"
  QAction* Wykres1 = nullptr;      // "Dane" / "Wykres temperatury"
  QAction* EksportCSV1 = nullptr;  // "Dane" / "Eksport CSV…"
  QAction* Oprogramie1 = nullptr;  // "Info" / "O programie"

  // Builds the whole window: controls, texts, limits, start colours, the
  // menu, the caption. The configuration groups start hidden.
  void setupUi(QMainWindow* window);

  // The five groups that "Konfiguracja" shows and hides together.
  std::array<QGroupBox*, 5> ConfigGroups() const;
  std::array<QLineEdit*, 8> PhoneEdits() const;

 private:
  void BuildPanelKomunikacji(QWidget* parent);
  void BuildGroupOpcje(QWidget* parent);
  void BuildGroupModem(QWidget* parent);
  void BuildGroupStan(QWidget* parent);
  void BuildGroupRejestr(QWidget* parent);
  void BuildGroupNumery(QWidget* parent);
  void BuildGroupOpcjeWejsc(QWidget* parent);
  QWidget* BuildMatrixPage(QWidget* parent, MatrixTab tab);
  void BuildGroupOpcjeWyjsc(QWidget* parent);
  void BuildGroupCzujnik(QWidget* parent);
  void BuildGroupWejscia(QWidget* parent);
  void BuildMenu(QMainWindow* window);
  void SetStartColours();
};
