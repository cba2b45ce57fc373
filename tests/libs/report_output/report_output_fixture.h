// Fixture of the report output tests: a temporary installation (program folder, the reports
// folder beside it with the sample layout, the export folders on the stand-in for drive C), an
// application context with scripted messages, desktop associations the test chooses, and paper
// printing that records the documents instead of showing the preview.
#pragma once

#include "libs/form_context.h"
#include "platform/export/association.h"
#include "platform/os/drive_c.h"
#include "platform/report/page_model.h"
#include "libs/report_output/export_form.h"
#include "libs/report_output/output_services.h"
#include "common/app_context.h"
#include "tests/platform/report/sample_report.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/temp_installation.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

namespace fixture {

using namespace kiv;

class FakeLookup final : public exportkit::AssociationLookup
{
public:
    QStringList registered = { QStringLiteral("doc"), QStringLiteral("pdf"), QStringLiteral("htm"),
        QStringLiteral("xlsx") };
    QString open_command(const QString& extension) const override
    {
        return registered.contains(extension) ? QStringLiteral("/usr/bin/open-") + extension
                                              : QString();
    }
};

inline QStringList document_texts(const report::Document& doc)
{
    QStringList out;
    for (const report::Page& page : doc.pages)
        for (const report::TextItem& t : page.texts)
            out.append(t.text);
    return out;
}

struct Installation
{
    testing::TempInstallation installation;
    testing::ScriptedMessagePort port;
    testing::FixedClock clock;
    std::unique_ptr<common::AppContext> context;
    FakeLookup lookup;
    // What paper printing was handed, and what the user does in the preview.
    QList<report::Document> printed;
    bool print_answer = true;

    Installation()
    {
        context = std::make_unique<common::AppContext>(port, clock);
        context->program_folder = installation.program_folder();
        context->globals.gcappname = QStringLiteral("KIV");
        context->globals.gloprmajitel = QStringLiteral("Stavby Úžlabina s.r.o.");
        libs::set_app_context(context.get());
        QDir().mkpath(reports());
        QFile::copy(
            QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")),
            QDir(reports()).filePath(QStringLiteral("tvyplaty.frx")));
        os::create_drive_c_folders();
        report_output::OutputServices s;
        s.associations = &lookup;
        s.print_on_paper = [this](const report::Document& doc, QWidget*) {
            printed.append(doc);
            return print_answer;
        };
        report_output::set_output_services(std::move(s));
    }
    ~Installation()
    {
        // An export dialog a test left open goes with its installation.
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<report_output::export_form*>(w))
                left.append(w);
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        report_output::reset_output_services();
        libs::set_app_context(nullptr);
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // "reports" beside the program folder, where the frame reads layouts from.
    QString reports() const { return installation.path(QStringLiteral("reports")); }
    QString folder(exportkit::Format f) const { return report_output::export_folder(f); }

    void write_layout(const QString& name, const QByteArray& text) const
    {
        QFile f(QDir(reports()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Every file in the export folders, relative to the drive-C stand-in.
    QStringList written_files() const
    {
        QStringList files;
        QDirIterator it(
            installation.drive_c(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(installation.drive_c()).relativeFilePath(it.next()));
        files.sort();
        return files;
    }

    QStringList box_texts() const
    {
        QStringList out;
        for (const common::MessageRequest& b : port.boxes())
            out << b.text;
        return out;
    }
};

// The export dialog open now, if any.
inline report_output::export_form* open_export_dialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<report_output::export_form*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Answers the next modal dialog as soon as its exec() waits for input: the call is queued
// before the dialog opens and runs in the dialog's own event loop, so no timer races it. When
// no dialog opens, the call finds none and only records that.
class AnswerNextDialog : public QObject
{
public:
    explicit AnswerNextDialog(std::function<void(QWidget*)> act)
        : act_(std::move(act))
    {
        QMetaObject::invokeMethod(
            this, [this] { run(); }, Qt::QueuedConnection);
    }
    // The object name of the dialog answered; empty when none was open.
    QString answered;
    bool ran = false;

private:
    void run()
    {
        ran = true;
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        answered = dialog->objectName();
        act_(dialog);
    }
    std::function<void(QWidget*)> act_;
};

inline void expect_all_answered(const testing::ScriptedMessagePort& port)
{
    QCOMPARE(port.unexpected(), QStringList());
    QCOMPARE(port.unused_answers(), 0);
}

} // namespace fixture
