#include "platform/os/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace kiv::os {

namespace {

constexpr QByteArrayView raise_request = "raise\n";

} // namespace

SingleInstance::SingleInstance(QString name, QString folder, QObject* parent)
    : QObject(parent)
    , name_(std::move(name))
    , folder_(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                               : std::move(folder))
{
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
    if (lock_)
        lock_->unlock();
}

QString SingleInstance::lock_file() const
{
    return QDir(folder_).filePath(name_ + QStringLiteral(".lock"));
}

QString SingleInstance::socket_name() const
{
#ifdef Q_OS_WIN
    // Pipe names are global to the machine; the folder (per user) keeps them apart.
    const QByteArray folder_hash
        = QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return name_ + u'-' + QString::fromLatin1(folder_hash);
#else
    return QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
#endif
}

bool SingleInstance::FIRSTINSTANCE()
{
    if (lock_ && lock_->isLocked())
        return true;
    QDir().mkpath(folder_);
    auto lock = std::make_unique<QLockFile>(lock_file());
    // A lock left by a copy that died is taken over (its process is gone); a live one never
    // goes stale by age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // Anything but "held by another copy" (a folder we cannot write, say) must not keep
        // the program from starting.
        if (lock->error() != QLockFile::LockFailedError)
            return true;
        return false;
    }
    lock_ = std::move(lock);
    accept_connections();
    return true;
}

void SingleInstance::accept_connections()
{
    // We hold the lock, so a socket left behind belongs to a copy that ended.
    QLocalServer::removeServer(socket_name());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socket_name()))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            auto take = [this, socket] {
                if (socket->bytesAvailable() < qint64(raise_request.size()))
                    return;
                if (socket->read(raise_request.size()) == raise_request)
                    emit raise_requested();
                socket->disconnectFromServer();
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            take();
        }
    });
}

bool SingleInstance::request_raise(int timeout_ms)
{
    QLocalSocket socket;
    socket.connectToServer(socket_name());
    if (!socket.waitForConnected(timeout_ms))
        return false;
    socket.write(raise_request.data(), raise_request.size());
    const bool sent = socket.waitForBytesWritten(timeout_ms);
    socket.disconnectFromServer();
    return sent;
}

} // namespace kiv::os
