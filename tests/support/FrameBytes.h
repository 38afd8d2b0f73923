#pragma once

#include <QByteArray>

#include <initializer_list>

#include "link/DeviceFrame.h"

inline QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values)
    out.append(char(v));
  return out;
}

// A frame as the device sends it, with a correct checksum.
inline QByteArray Reply(int type, const QByteArray& payload) {
  QByteArray frame = Bytes({DeviceFrame::StartFromDevice, type, int(payload.size())}) + payload;
  frame.append(char(DeviceFrame::Checksum(frame)));
  return frame;
}
