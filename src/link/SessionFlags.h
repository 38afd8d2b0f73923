#pragma once

// The session's switches, in one place: the link reads them to decide on
// the status poll, the window and the subsystems write them.
struct SessionFlags {
  bool LoggedIn = false;       // the device accepted the password
  bool PollEnabled = false;    // the live status display is on
  bool HistoryStopped = true;  // no register download is wanted
  bool Closing = false;        // the main window is closing
};
