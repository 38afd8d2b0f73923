/*
 * Turns tq7konfig's arguments into one action: the first help or version option, or the first
 * error, ends parsing at once, and --port may be given more than once, the last one kept. Unknown
 * options and plain arguments are errors carrying a hint to --help. Toolkit options are skipped,
 * together with their value when it comes as a separate argument, so the application object can
 * still take them.
 */
#include "CommandLine.h"

namespace {

// The toolkit's own options, taken by the application object itself; the
// value says whether a value follows.
struct ToolkitOption {
  const char16_t* name;
  bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {u"-platform", true},        {u"-platformpluginpath", true},
    {u"-platformtheme", true},   {u"-plugin", true},
    {u"-qwindowgeometry", true}, {u"-qwindowicon", true},
    {u"-qwindowtitle", true},    {u"-display", true},
    {u"-geometry", true},        {u"-style", true},
    {u"-stylesheet", true},      {u"-session", true},
    {u"-reverse", false},        {u"-widgetcount", false},
    {u"-nograb", false},         {u"-dograb", false},
    {u"-sync", false},
};

// Returns the entry that arg matches exactly, with one more leading dash, or as name=value;
// "-style=fusion" finds "-style". Returns nullptr when nothing matches.
const ToolkitOption* FindToolkitOption(const QString& arg) {
  for (const ToolkitOption& option : kToolkitOptions) {
    // "-style=fusion" and "--style fusion" are the same to the toolkit.
    const QString name = QString::fromUtf16(option.name);
    if (arg == name || arg == u'-' + name || arg.startsWith(name + u'='))
      return &option;
  }
  return nullptr;
}

QString HelpText() {
  return QStringLiteral(
      "Użycie: tq7konfig [OPCJE]\n"
      "Konfigurator rejestratora temperatury TQ-7: stan na żywo, konfiguracja,\n"
      "rejestr zdarzeń, zegar, hasło i aktualizacja oprogramowania przez port szeregowy.\n"
      "\n"
      "Opcje:\n"
      "  --port ŚCIEŻKA  wybiera ten port przy starcie (np. /dev/ttyUSB0 albo łącze\n"
      "                  symulatora tq7sim); dopisuje go na początku listy portów,\n"
      "                  gdy nie ma go na liście\n"
      "  -h, --help      pokazuje tę pomoc i kończy\n"
      "  -v, --version   pokazuje wersję programu i kończy\n");
}

QString VersionText() {
  return QStringLiteral("tq7konfig %1\n").arg(QStringLiteral(TQ7_VERSION));
}

// An Error result has no port, and its message names the problem and then points to --help.
KonfigCommandLine Error(const QString& what) {
  return {KonfigCommandLine::Action::Error,
          {},
          QStringLiteral("tq7konfig: %1\nPomoc: tq7konfig --help\n").arg(what)};
}

}  // namespace

KonfigCommandLine ParseKonfigCommandLine(const QStringList& args) {
  KonfigCommandLine line;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == u"-h" || arg == u"--help")
      return {KonfigCommandLine::Action::Help, {}, HelpText()};
    if (arg == u"-v" || arg == u"--version")
      return {KonfigCommandLine::Action::Version, {}, VersionText()};
    if (arg == u"--port" || arg.startsWith(u"--port=")) {
      // "--port=" is seven characters, so this is the path after the equals sign; for a bare
      // "--port" it is empty and is replaced by the next argument.
      QString path = arg.mid(7);
      if (arg == u"--port") {
        // A bare --port as the last argument has no path to take.
        if (i + 1 >= args.size())
          return Error(QStringLiteral("opcja --port wymaga ścieżki portu"));
        path = args[++i];
      }
      // "--port=" with nothing after it, or an empty next argument, is refused too.
      if (path.isEmpty())
        return Error(QStringLiteral("opcja --port wymaga ścieżki portu"));
      line.port = path;
      continue;
    }
    if (const ToolkitOption* toolkit = FindToolkitOption(arg)) {
      // A value given separately is skipped with its option: "-platform offscreen" uses up both
      // arguments, "-platform=offscreen" only itself, and a flag such as "-sync" never skips one.
      if (toolkit->takesValue && !arg.contains(u'='))
        ++i;
      continue;
    }
    if (arg.startsWith(u'-'))
      return Error(QStringLiteral("nieznana opcja: %1").arg(arg));
    return Error(QStringLiteral("nieoczekiwany argument: %1").arg(arg));
  }
  // No help, version or error was met, so the action stays Run, with the port if one was given.
  return line;
}
