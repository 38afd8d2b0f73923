#pragma once

// Raises (on) or drops the given TIOCM_* modem lines. A pseudo-terminal has
// no modem lines; its refusal counts as success. Returns 0 or an errno.
int SetModemLines(int fd, int lines, bool on);
