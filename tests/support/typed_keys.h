#pragma once

// Types each character as a key press; QTest maps only ASCII to keys by
// itself, and asserts on any other character.

#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeKeys(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        if (character.unicode() < 128) {
            QTest::keyClick(target, character.toLatin1());
            continue;
        }
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, target, key, QString(character), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, key, QString(character), Qt::NoModifier);
    }
}
