#include "storage/folder_owner.h"

#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "storage/kept_document.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace storage {
namespace {

const QString LockName = QStringLiteral("vemlo.lock");
const QString SocketName = QStringLiteral("vemlo.socket");
const QByteArray ComeForward = "come forward\n";
// A program that has just taken the lock listens a moment later; one that
// does not answer within this time is taken for hung.
constexpr int AnswerMilliseconds = 5000;
constexpr int RetryMilliseconds = 100;
// How often a folder that took no lock is tried again.
constexpr int RetakeMilliseconds = 2000;
// What a local socket's path may hold (sockaddr_un::sun_path, with its end).
constexpr qsizetype SocketPathBytes = 107;

// The socket's path, the same for every program on the folder: beside the
// lock, where only the folder's user reaches it; where that path is too long
// for a socket, the user's runtime folder. Never the shared temporary
// folder, where another user could listen first.
QString ServerName(const QString& folder) {
    const QString path = QFileInfo(folder).absoluteFilePath();
    const QString beside = path + QChar('/') + SocketName;
    if (QFile::encodeName(beside).size() <= SocketPathBytes)
        return beside;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    return runtime + QStringLiteral("/vemlo-") +
           QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(32));
}

// Whether the process at the socket's other end is this user's.
bool SameUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                        &size) == 0 &&
           peer.uid == ::getuid();
}

bool CallForward(const QString& name) {
    if (name.isEmpty())
        return false;
    const QDeadlineTimer deadline(AnswerMilliseconds);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(RetryMilliseconds)) {
            if (!SameUser(socket))
                return false;
            socket.write(ComeForward);
            return socket.waitForBytesWritten(AnswerMilliseconds);
        }
        QThread::msleep(RetryMilliseconds);
    }
    return false;
}

// The owners alive, for the writers of the folders' files to ask.
struct LiveOwners {
    std::mutex mutex;
    std::vector<std::pair<QString, FolderOwner*>> owners;
};

LiveOwners& Owners() {
    static LiveOwners owners;
    return owners;
}

QString Absolute(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

FolderOwner::FolderOwner(const QString& folder)
    : folder_(Absolute(folder)), lock_(folder + QChar('/') + LockName) {
    // A live holder keeps its lock however long it runs.
    lock_.setStaleLockTime(0);
    if (!QDir().mkpath(folder)) {
        refusal_ = "Не удалось создать папку " + encoding::ToUtf8(folder);
        return;
    }
    if (lock_.tryLock(0)) {
        locked_ = true;
        listen();
    } else if (lock_.error() == QLockFile::LockFailedError) {
        if (CallForward(ServerName(folder))) {
            claim_ = FolderClaim::HandedOver;
            return;
        }
        qint64 pid = 0;
        QString host;
        QString application;
        lock_.getLockInfo(&pid, &host, &application);
        const std::string process =
            " (процесс " + calc::TextFromCount(static_cast<std::size_t>(pid)) + ")";
        // A program on this computer that holds the lock is alive: one that
        // died leaves a lock that is taken over. Its lock is never to be
        // deleted; only one on another computer may be left by a program
        // that is gone.
        if (host == QSysInfo::machineHostName())
            refusal_ = "Программа уже работает с папкой " + encoding::ToUtf8(folder) + process +
                       " и не отвечает. Закройте её и запустите программу снова";
        else
            refusal_ = "С папкой " + encoding::ToUtf8(folder) +
                       " работает программа на компьютере " + encoding::ToUtf8(host) + process +
                       ". Закройте её там; если её там уже нет, удалите файл " +
                       encoding::ToUtf8(lock_.fileName());
        return;
    } else {
        // A folder that takes no file (read-only, a full disk): this program
        // goes on, writes nothing there until it holds the lock, and tries
        // again, so that a later start finds it.
        QObject::connect(&retry_, &QTimer::timeout, &server_, [this] { hold(); });
        retry_.start(RetakeMilliseconds);
    }
    claim_ = FolderClaim::Owned;
    const std::lock_guard lock(Owners().mutex);
    Owners().owners.emplace_back(folder_, this);
}

FolderOwner::~FolderOwner() {
    const std::lock_guard lock(Owners().mutex);
    std::erase_if(Owners().owners, [this](const auto& owner) { return owner.second == this; });
}

std::optional<std::string> FolderOwner::hold() {
    const std::lock_guard lock(mutex_);
    if (locked_)
        return std::nullopt;
    if (lock_.tryLock(0)) {
        locked_ = true;
        QMetaObject::invokeMethod(&server_, [this] {
            retry_.stop();
            listen();
        });
        return std::nullopt;
    }
    if (lock_.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        lock_.getLockInfo(&pid, &host, &application);
        return "папкой " + encoding::ToUtf8(folder_) +
               " уже пользуется другая программа (процесс " +
               calc::TextFromCount(static_cast<std::size_t>(pid)) +
               "), и смета не записывается поверх её строк";
    }
    // QLockFile keeps no errno: what it says of the failure is all there is.
    const std::string why = lock_.error() == QLockFile::PermissionError
                                ? "папка закрыта для записи"
                                : "диск заполнен или недоступен";
    return "не удалось создать файл " + encoding::ToUtf8(lock_.fileName()) + " (" + why +
           "), без которого в папку могли бы писать две программы сразу";
}

void FolderOwner::listen() {
    const QString name = ServerName(folder_);
    if (name.isEmpty())
        return;
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a program that died would stop the listening.
    QLocalServer::removeServer(name);
    server_.listen(name);
}

void FolderOwner::whenCalled(std::function<void()> comeForward) {
    QObject::connect(&server_, &QLocalServer::newConnection, &server_,
                     [this, comeForward = std::move(comeForward)] {
                         while (QLocalSocket* socket = server_.nextPendingConnection()) {
                             QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                              &QObject::deleteLater);
                             if (SameUser(*socket))
                                 comeForward();
                             else
                                 socket->abort();
                         }
                     });
}

std::optional<std::string> MayWriteIn(const QString& folder) {
    const QString path = Absolute(folder);
    const std::lock_guard lock(Owners().mutex);
    for (const auto& [owned, owner] : Owners().owners) {
        if (owned == path)
            return owner->hold();
    }
    return std::nullopt;
}

QString KeptDocumentFolder() {
    return QFileInfo(KeptDocumentPath()).absolutePath();
}

} // namespace storage
