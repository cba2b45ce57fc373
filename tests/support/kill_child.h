// Running a job in a child process that a test kills at a named point or at any moment: a
// fresh copy of a data set to run it on, and the child's run with its last line of output. Two
// children side by side stand for two PCs acting at once.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <utility>

namespace kiv::testing {

// A copy of the database `kiv_file` as `<into>/data/kiv.db`; gives the new root.
inline QString fresh_copy(const QString& kiv_file, QTemporaryDir& into)
{
    QDir().mkpath(into.path() + "/data");
    QFile::copy(kiv_file, into.path() + "/data/kiv.db");
    return into.path();
}

// Starts `program` with `arguments` and, when `kill` is set, kills it once it has written its
// first line (the point it reached). Gives the last line the child wrote.
inline QString run_child(const QString& program, const QStringList& arguments, bool kill)
{
    QProcess child;
    child.start(program, arguments);
    if (!child.waitForStarted(10000))
        return QStringLiteral("not started");
    QByteArray out;
    while (!out.contains('\n') && child.state() != QProcess::NotRunning)
        if (child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        else
            break;
    if (kill)
        child.kill(); // SIGKILL: no clean-up of any kind
    child.waitForFinished(30000);
    out += child.readAllStandardOutput();
    return QString::fromLocal8Bit(out).trimmed().split(u'\n').last();
}

// Starts `program` over `root` and, unless `point` is "none", kills it once it says it reached
// the point. Gives the last line the child wrote.
inline QString run_child(const QString& program, const QString& root, const QString& point)
{
    return run_child(program, { root, point }, point != u"none");
}

// Starts `program` with `arguments` and kills it after `ms` milliseconds, wherever it is then.
// False when it did not start.
inline bool kill_after(const QString& program, const QStringList& arguments, int ms)
{
    QProcess child;
    child.start(program, arguments);
    if (!child.waitForStarted(10000))
        return false;
    QTest::qWait(ms);
    child.kill();
    child.waitForFinished(30000);
    return true;
}

// Two PCs at once: starts `program` with `first` and with `second`, waits until each has said
// it is ready (its first line), then lets the first go and the second `delay_ms` later (a line
// on each one's standard input), and gives the last line each wrote when it ended.
inline std::pair<QString, QString> run_two_children(
    const QString& program, const QStringList& first, const QStringList& second, int delay_ms)
{
    QProcess a, b;
    const auto ready = [](QProcess& child) {
        QByteArray out;
        while (!out.contains('\n') && child.state() != QProcess::NotRunning
            && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        return out.startsWith("READY");
    };
    a.start(program, first);
    b.start(program, second);
    if (!a.waitForStarted(10000) || !b.waitForStarted(10000) || !ready(a) || !ready(b))
        return { QStringLiteral("not started"), QStringLiteral("not started") };
    a.write("go\n");
    a.waitForBytesWritten(1000);
    if (delay_ms > 0)
        QThread::msleep(delay_ms);
    b.write("go\n");
    b.waitForBytesWritten(1000);
    a.waitForFinished(60000);
    b.waitForFinished(60000);
    const auto last = [](QProcess& child) {
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\n').last();
    };
    return { last(a), last(b) };
}

} // namespace kiv::testing
