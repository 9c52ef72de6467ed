#pragma once

// The records of the settings file and the window's state, turned into one
// another on an open device, apart from the question which file that is.

#include "settings/settings_values.h"

#include <QString>

class QIODevice;

namespace settings {

// Reads the state from a random-access device. A record that is missing,
// damaged or of a foreign kind reads as its first-start value; no content of
// the device makes this fail.
SettingsValues ReadSettings(QIODevice& file);

// Writes the state's records into a random-access device opened for reading
// and writing, laid in the order of layout::Records, then the extension block
// when a text does not fit its record. Bytes that no record covers are left
// as the device held them, and the device never shrinks. Everything reaches
// the device in one write call from its first byte up to the end of the
// records: the device's own bytes are read first and written back unchanged
// around the records. On failure gives false with a description in `error`.
bool WriteSettings(QIODevice& file, const SettingsValues& values, QString& error);

} // namespace settings
