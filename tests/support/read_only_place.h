#pragma once

// Makes files and folders read-only for the test process, root included. Their
// permissions do it for an ordinary user. Root passes over permissions, so for
// root each place is also bound read-only onto itself, in a mount namespace
// that only this process sees and that ends with it. Everything is given back
// when the object goes, which must be before the places are removed.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class ReadOnlyPlaces {
public:
    ReadOnlyPlaces() = default;
    ReadOnlyPlaces(const ReadOnlyPlaces&) = delete;
    ReadOnlyPlaces& operator=(const ReadOnlyPlaces&) = delete;

    ~ReadOnlyPlaces() {
        for (const QByteArray& path : mounted_)
            ::umount2(path.constData(), MNT_DETACH);
        for (const QString& path : withoutWrite_)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    }

    // Empty when `path` is read-only now; else why this machine cannot make it
    // so, for the caller to skip.
    QString make(const QString& path) {
        withoutWrite_ << path;
        QFile::setPermissions(path,
                              QFile::permissions(path) & ~(QFile::WriteOwner | QFile::WriteUser |
                                                           QFile::WriteGroup | QFile::WriteOther));
        const QByteArray native = QFile::encodeName(path);
        if (::access(native.constData(), W_OK) != 0)
            return {};
        if (const QString why = enterOwnMountNamespace(); !why.isEmpty())
            return why;
        if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0)
            return Failed("binding it onto itself");
        mounted_ << native;
        if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) != 0)
            return Failed("mounting it read-only");
        return {};
    }

private:
    static QString Failed(const char* step) {
        return QStringLiteral("this user writes into read-only places and fails %1: %2")
            .arg(QString::fromUtf8(step), QString::fromLocal8Bit(std::strerror(errno)));
    }

    // Once per process; mounts made in it never reach the rest of the machine.
    static QString enterOwnMountNamespace() {
        static bool entered = false;
        if (entered)
            return {};
        if (::unshare(CLONE_NEWNS) != 0)
            return Failed("leaving the machine's mount namespace");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Failed("making its mounts private");
        entered = true;
        return {};
    }

    QStringList withoutWrite_;
    QList<QByteArray> mounted_;
};
