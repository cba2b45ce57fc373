// What the benchmark's two parts share: the generated data set, the quiet message port and the
// peak memory of the process.
#pragma once

#include "common/message_port.h"
#include "platform/db/session.h"

#include <QFile>
#include <QString>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kiv::bench {

// The settings of May 2007 and `employees` employees with their parts, absences and standing
// deductions (payroll_bench.cpp).
void write_settings(kiv::db::Session& s);
void generate(kiv::db::Session& session, int employees);

// The batch runs against their plain bounds (batch_bench.cpp); gives the exit code.
// `only`, when given, picks the runs whose names contain it.
int run_batch(int employees, const QString& keep, const QString& only = {});

// The screens' boxes answered as a clerk going on would answer them: yes, OK.
class QuietMessages : public kiv::common::MessagePort
{
public:
    kiv::common::MessageAnswer message_box(const kiv::common::MessageRequest& r) override
    {
        ++boxes;
        last = r.text;
        using B = kiv::common::MessageButtons;
        using A = kiv::common::MessageAnswer;
        switch (r.buttons) {
        case B::yes_no:
        case B::yes_no_cancel:
            return A::yes;
        case B::retry_cancel:
            return A::cancel;
        case B::abort_retry_ignore:
            return A::ignore;
        default:
            return A::ok;
        }
    }
    void beep() override { }
    void show_wait(const QString&) override { }
    void clear_wait() override { }
    void wait_for_key(const QString&) override { }
    // The year closing's new holiday has no proposal: the clerk types the days.
    QString input_box(const kiv::common::InputRequest& r) override
    {
        if (r.default_text.isEmpty() && r.prompt.contains(QStringLiteral("dovolené")))
            return QStringLiteral("20");
        return r.default_text;
    }
    int boxes = 0;
    QString last; // the text of the last box
};

inline long status_kb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

inline double peak_memory_mb()
{
    return double(status_kb("VmHWM:")) / 1024.0;
}

// Starts a new peak: the kernel's high-water mark of the resident set is set to what is
// resident now (Linux; elsewhere the peak stays the process's). Heap that what ran before
// has freed is given back to the system first, so that the peak is the measured part's own.
inline void reset_peak_memory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace kiv::bench
