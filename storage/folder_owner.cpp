#include "storage/folder_owner.h"

#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "storage/kept_document.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace storage {
namespace {

const QString LockName = QStringLiteral("vemlo.lock");
const QByteArray ComeForward = "come forward\n";
// A program that has just taken the lock listens a moment later; one that
// does not answer within this time is taken for hung.
constexpr int AnswerMilliseconds = 5000;
constexpr int RetryMilliseconds = 100;

// The socket's name, the same for every program on the folder; sockets live
// in the temporary folder, where a path would not fit the length they allow.
QString ServerName(const QString& folder) {
    const QByteArray path = QFileInfo(folder).absoluteFilePath().toUtf8();
    return QStringLiteral("vemlo-") +
           QString::fromLatin1(
               QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(32));
}

bool CallForward(const QString& name) {
    const QDeadlineTimer deadline(AnswerMilliseconds);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(RetryMilliseconds)) {
            socket.write(ComeForward);
            return socket.waitForBytesWritten(AnswerMilliseconds);
        }
        QThread::msleep(RetryMilliseconds);
    }
    return false;
}

} // namespace

FolderOwner::FolderOwner(const QString& folder) : lock_(folder + QChar('/') + LockName) {
    // A live holder keeps its lock however long it runs.
    lock_.setStaleLockTime(0);
    const QString name = ServerName(folder);
    if (!QDir().mkpath(folder)) {
        refusal_ = "Не удалось создать папку " + encoding::ToUtf8(folder);
        return;
    }
    if (lock_.tryLock(0)) {
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        // A socket left by a program that died would stop the listening.
        QLocalServer::removeServer(name);
        server_.listen(name);
        claim_ = FolderClaim::Owned;
        return;
    }
    // A folder that takes no file (read-only, a full disk) keeps no program
    // out: none can save there, and the failed saves say why.
    if (lock_.error() != QLockFile::LockFailedError) {
        claim_ = FolderClaim::Owned;
        return;
    }
    if (CallForward(name)) {
        claim_ = FolderClaim::HandedOver;
        return;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    lock_.getLockInfo(&pid, &host, &application);
    refusal_ =
        "Программа уже работает с папкой " + encoding::ToUtf8(folder) + " (компьютер " +
        encoding::ToUtf8(host) + ", процесс " + calc::TextFromCount(static_cast<std::size_t>(pid)) +
        ") и не отвечает. Если её там нет, удалите файл " + encoding::ToUtf8(lock_.fileName());
}

void FolderOwner::whenCalled(std::function<void()> comeForward) {
    QObject::connect(&server_, &QLocalServer::newConnection, &server_,
                     [this, comeForward = std::move(comeForward)] {
                         while (QLocalSocket* socket = server_.nextPendingConnection()) {
                             QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                              &QObject::deleteLater);
                             comeForward();
                         }
                     });
}

QString KeptDocumentFolder() {
    return QFileInfo(KeptDocumentPath()).absolutePath();
}

} // namespace storage
