#include "ErrorText.h"

#include <locale.h>
#include <string.h>

std::string EnglishErrorText(int error) {
  // The application sets the user's locale; the line-loss reason is kept in
  // English like the rest of the port's texts.
  locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c == static_cast<locale_t>(0)) {
    return "error " + std::to_string(error);
  }
  std::string text = strerror_l(error, c);
  freelocale(c);
  return text;
}
