#pragma once

// One program at a time keeps its files in a data folder. The list is read
// once and rewritten whole at every change, so two programs on one folder
// would each overwrite the other's rows; instead a later start hands over to
// the program already running, which comes forward, and ends. A lock file in
// the folder says who holds it: one left by a program that died is taken
// over, one of a program on another computer (a shared home) is refused.

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <cstdint>
#include <functional>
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
    FolderOwner(const FolderOwner&) = delete;
    FolderOwner& operator=(const FolderOwner&) = delete;

    FolderClaim claim() const { return claim_; }
    // Why the folder is neither owned nor handed over, in Russian.
    const std::string& refusal() const { return refusal_; }
    // Runs `comeForward` whenever a later start hands over to this program.
    void whenCalled(std::function<void()> comeForward);

private:
    QLockFile lock_;
    QLocalServer server_;
    FolderClaim claim_ = FolderClaim::Refused;
    std::string refusal_;
};

// The folder the list is kept in (storage::KeptDocumentPath's).
QString KeptDocumentFolder();

} // namespace storage
