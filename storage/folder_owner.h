#pragma once

// One program at a time keeps its files in a data folder. The list is read
// once and rewritten whole at every change, so two programs on one folder
// would each overwrite the other's rows; instead a later start hands over to
// the program already running, which comes forward, and ends. A lock file in
// the folder says who holds it: one left by a program that died is taken
// over, one of a program on another computer (a shared home) is refused.
// A folder that takes no lock at the start (read-only, a full disk) is tried
// again until it does, and the kept list is not written into it meanwhile.

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace storage {

enum class FolderClaim : std::uint8_t {
    Owned,      // this program keeps its files in the folder
    HandedOver, // another one does, and was asked to come forward
    Refused,    // another one does and cannot be reached: see refusal()
};

class FolderOwner {
public:
    explicit FolderOwner(const QString& folder);
    ~FolderOwner();
    FolderOwner(const FolderOwner&) = delete;
    FolderOwner& operator=(const FolderOwner&) = delete;

    FolderClaim claim() const { return claim_; }
    // Why the folder is neither owned nor handed over, in Russian.
    const std::string& refusal() const { return refusal_; }
    // Runs `comeForward` whenever a later start hands over to this program.
    void whenCalled(std::function<void()> comeForward);

    // Nothing when this program holds the folder's lock, taking it now if it
    // could not before; otherwise why nothing may be written there, in
    // Russian. Any thread may ask.
    std::optional<std::string> hold();

private:
    void listen();

    const QString folder_;
    std::mutex mutex_; // over lock_ and locked_
    QLockFile lock_;
    bool locked_ = false;
    QLocalServer server_;
    QTimer retry_;
    FolderClaim claim_ = FolderClaim::Refused;
    std::string refusal_;
};

// Nothing when the files of `folder` may be written: no program's
// FolderOwner has it, or this one's holds it (FolderOwner::hold). Otherwise
// why not, in Russian.
std::optional<std::string> MayWriteIn(const QString& folder);

// The folder the list is kept in (storage::KeptDocumentPath's).
QString KeptDocumentFolder();

} // namespace storage
