// One running copy per user session. The first copy holds a lock file for its whole run and
// listens on a local socket; a later copy finds the lock taken, asks the running copy through
// the socket to bring its main window to the front, and ends.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace kiv::os {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `name` names the guard ("KIV"); the lock and the socket live in `folder`, by default the
    // user's runtime folder (tests pass a temporary one).
    explicit SingleInstance(QString name, QString folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy holds the guard: this copy then holds it until it is destroyed
    // and answers raise requests. False: another copy runs.
    bool FIRSTINSTANCE();
    // Asks the copy that holds the guard to raise its main window; true when it was told.
    bool request_raise(int timeout_ms = 2000);

    QString lock_file() const;
    QString socket_name() const;

signals:
    // A later copy asked this one to bring its main window to the front, maximised.
    void raise_requested();

private:
    void accept_connections();

    QString name_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace kiv::os
