#pragma once

#include <string>

// The system's English description of an errno value, independent of the
// process locale and safe to call from any thread.
std::string EnglishErrorText(int error);
