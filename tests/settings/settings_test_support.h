#pragma once

// Shared by the settings tests: file images written as hexadecimal bytes at
// 1-based positions, the state of a typical run, and a capture of warnings.

#include "settings/settings_codec.h"
#include "settings/settings_values.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <QtGlobal>
#include <ostream>
#include <vector>

namespace settings {

inline void PrintTo(const SettingsValues& values, std::ostream* out) {
    *out << "{alloy " << values.alloyPosition << ", shape " << int(values.shapeKind) << ", texts";
    for (const QString& text : values.inputTexts)
        *out << " \"" << text.left(20).toStdString() << (text.size() > 20 ? "…" : "") << '"';
    *out << ", decimals ";
    if (values.decimals)
        *out << *values.decimals;
    else
        *out << "none";
    *out << ", hidden " << values.alloyListHidden << '}';
}

} // namespace settings

namespace settings_test {

// Bytes at a 1-based position of a file, written in hexadecimal.
struct Patch {
    int position;
    const char* hex;
};

inline QByteArray Patched(QByteArray image, const std::vector<Patch>& patches) {
    for (const Patch& patch : patches) {
        const QByteArray bytes = QByteArray::fromHex(patch.hex);
        const qsizetype end = patch.position - 1 + bytes.size();
        if (image.size() < end)
            image.resize(end, '\0');
        image.replace(patch.position - 1, bytes.size(), bytes);
    }
    return image;
}

// A file of `size` bytes, zero except for the patches.
inline QByteArray Image(int size, const std::vector<Patch>& patches) {
    return Patched(QByteArray(size, '\0'), patches);
}

inline settings::SettingsValues ReadBytes(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return settings::ReadSettings(buffer);
}

inline QByteArray WriteBytes(QByteArray bytes, const settings::SettingsValues& values) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QString error;
    if (!settings::WriteSettings(buffer, values, error))
        qFatal("writing to memory failed: %s", qPrintable(error));
    buffer.close();
    return bytes;
}

// A run with the alloy at position 5, a rectangular pipe 40 by 20, wall 2,
// radius 1,5, length 6000, 10 pipes, 2 decimals, the list shown.
inline settings::SettingsValues TypicalRun() {
    settings::SettingsValues values;
    values.alloyPosition = 5;
    values.shapeKind = 2;
    values.inputTexts = {"40", "20", "2", "1,5", "6000", "10"};
    values.decimals = 2.0;
    values.alloyListHidden = 0;
    return values;
}

// The records of TypicalRun(), every byte of them.
inline const std::vector<Patch> TypicalRunRecords = {
    {1, "0000"},
    {51, "02000500"},
    {101, "110002"},
    {111, "080002003430"},
    {121, "080002003230"},
    {131, "0800010032"},
    {141, "08000300312c35"},
    {151, "0800040036303030"},
    {161, "0000000000000040"},
    {201, "02000000"},
    {251, "080002003130"},
};

// What a save of TypicalRun() writes into an empty file: 256 bytes.
inline QByteArray TypicalRunFile() {
    return Image(256, TypicalRunRecords);
}

// What a save of the first-start values writes into an empty file: 254
// bytes, as the records at 201 and 251 extend it over the decimals.
inline QByteArray FirstSaveFile() {
    return Image(254, {
                          {51, "02000000"},
                          {101, "110000"},
                          {111, "08000000"},
                          {121, "08000000"},
                          {131, "08000000"},
                          {141, "08000000"},
                          {151, "08000000"},
                          {201, "02000000"},
                          {251, "08000000"},
                      });
}

// Collects the warnings that the code under test sends to standard error.
class WarningCapture {
public:
    WarningCapture() : previous_(qInstallMessageHandler(&Collect)) { Messages().clear(); }
    ~WarningCapture() { qInstallMessageHandler(previous_); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    const QStringList& messages() const { return Messages(); }

private:
    static QStringList& Messages() {
        static QStringList messages;
        return messages;
    }
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg)
            Messages().append(message);
    }

    QtMessageHandler previous_;
};

} // namespace settings_test
