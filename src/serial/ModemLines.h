#pragma once

// Raises (on) or drops the given TIOCM_* modem lines. Returns 0 or an errno.
// A pseudo-terminal has no modem lines, so its refusal counts as success;
// any other device that refuses reports the error.
int SetModemLines(int fd, int lines, bool on);
