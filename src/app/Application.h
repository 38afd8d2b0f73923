#pragma once

class QApplication;
class QTranslator;

// The program's application-wide settings: its name, the Fusion style and
// the Polish language of the standard dialogs (loaded into translations,
// which must outlive the application's dialogs).
void ConfigureApplication(QApplication& app, QTranslator& translations);
