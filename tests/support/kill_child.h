// Running a closing in a child process that a test kills at a named point: a fresh copy of a
// data set to run it on, and the child's run with its last line of output.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kiv::testing {

// A copy of the database `kiv_file` as `<into>/data/kiv.db`; gives the new root.
inline QString fresh_copy(const QString& kiv_file, QTemporaryDir& into)
{
    QDir().mkpath(into.path() + "/data");
    QFile::copy(kiv_file, into.path() + "/data/kiv.db");
    return into.path();
}

// Starts `program` over `root` and, unless `point` is "none", kills it once it says it reached
// the point. Gives the last line the child wrote.
inline QString run_child(const QString& program, const QString& root, const QString& point)
{
    QProcess child;
    child.start(program, { root, point });
    if (!child.waitForStarted(10000))
        return QStringLiteral("not started");
    QByteArray out;
    while (!out.contains('\n') && child.state() != QProcess::NotRunning)
        if (child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        else
            break;
    if (point != u"none")
        child.kill(); // SIGKILL: no clean-up of any kind
    child.waitForFinished(30000);
    out += child.readAllStandardOutput();
    return QString::fromLocal8Bit(out).trimmed().split(u'\n').last();
}

} // namespace kiv::testing
