/*
 * Times a catalogue print exported to PDF against a plain Qt drawing of the same page items. Both
 * measurements start from prepare, which builds the print run with a port that answers questions
 * by itself. measure_catalogue_pdf hands the run to the export dialog's logic and clocks
 * everything from the preparation to the written file. same_texts_bound first renders the layout
 * into a Recorder, then clocks only the replay of the recorded items through QPainter. Recorder
 * and replay share a binary stream without marks, so the order and types of its values must match
 * on both sides.
 */
#include "calculation/bench/print_measure.h"

#include "common/message_port.h"
#include "personnel/core/settings_store.h"
#include "platform/export/export_dialog.h"
#include "platform/report/layout_choice.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "prints/core/catalogue.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

namespace kiv::bench {
namespace {

// A clerk going on: yes, OK, the offered text.
class GoOn : public kiv::common::MessagePort
{
public:
    kiv::common::MessageAnswer message_box(const kiv::common::MessageRequest& r) override
    {
        using B = kiv::common::MessageButtons;
        using A = kiv::common::MessageAnswer;
        // The two forms with a yes button get yes and every other set of buttons gets ok, so the
        // run needs nobody at the screen.
        return r.buttons == B::yes_no || r.buttons == B::yes_no_cancel ? A::yes : A::ok;
    }
    void beep() override { }
    void show_wait(const QString&) override { }
    void clear_wait() override { }
    void wait_for_key(const QString&) override { }
    QString input_box(const kiv::common::InputRequest& r) override { return r.default_text; }
};

// Every format has a program to open it, so the export's check lets it through.
class AnyViewer : public kiv::exportkit::AssociationLookup
{
public:
    QString open_command(const QString&) const override { return QStringLiteral("viewer %f"); }
};

// An empty error means that run is ready; the callers test nothing else before they use it.
struct Prepared
{
    QString error;
    kiv::prints::PrintRun run;
};

Prepared prepare(kiv::db::Session& session, int number)
{
    Prepared p;
    const kiv::prints::PrintDecl* print = kiv::prints::catalogue_print(number);
    if (!print) {
        p.error = QStringLiteral("no print %1").arg(number);
        return p;
    }
    kiv::prints::PrintContext c;
    // The period below is read from these settings, so they have to be filled first.
    c.settings = kiv::prints::catalogue_snapshot(kiv::personnel::read_settings(session));
    c.mode = kiv::prints::PeriodMode::current;
    c.obdobi = c.settings.vyub();
    c.range = { 1, 99999 };
    c.company = QStringLiteral("Benchmark");
    GoOn port;
    p.run = kiv::prints::prepare_print(*print, session, c, port);
    // A run that is not ready must leave a non-empty error, the callers' only sign of failure, so
    // a blank message is replaced by a fixed text.
    if (p.run.status != kiv::prints::PrintRun::Status::ready)
        p.error
            = p.run.message.text.isEmpty() ? QStringLiteral("print not ready") : p.run.message.text;
    return p;
}

// Keeps each page's drawing items in a scratch file.
class Recorder : public kiv::report::PageSink
{
public:
    // The stream does not own the device, which must be open for writing and outlive the recorder.
    explicit Recorder(QIODevice* device)
        : out_(device)
    {
    }
    bool begin(const kiv::report::Document& frame) override
    {
        // Kept beyond the rendering, because the replay takes its PDF page layout from this frame.
        frame_ = frame;
        return true;
    }
    bool page(const kiv::report::Page& page, int, int) override
    {
        // A page is stored as boxes, lines and texts in turn, each group led by its count.
        // same_texts_bound reads back exactly this sequence; a value added, dropped or retyped
        // here has to change there too, or everything after it is read from the wrong bytes.
        out_ << qint32(page.boxes.size());
        for (const auto& b : page.boxes)
            out_ << b.rect << b.thickness;
        out_ << qint32(page.lines.size());
        for (const auto& l : page.lines)
            out_ << l.from << l.to << l.thickness;
        // Empty texts are left out of the count as well as of the records: five texts, two of them
        // empty, give a count of 3 and three records. Both loops must skip by the same test.
        qint32 texts = 0;
        for (const auto& t : page.texts)
            texts += t.text.isEmpty() ? 0 : 1;
        out_ << texts;
        for (const auto& t : page.texts) {
            if (t.text.isEmpty())
                continue;
            out_ << t.rect << t.text << t.font.family << t.font.size << t.font.bold << t.font.italic
                 << qint32(t.align);
        }
        ++pages;
        return true;
    }
    kiv::report::Document frame_;
    int pages = 0;

private:
    QDataStream out_;
};

} // namespace

PrintFigures measure_catalogue_pdf(
    kiv::db::Session& session, int number, const QString& reports_folder, const QString& out_folder)
{
    PrintFigures f;
    QElapsedTimer timer;
    // Started before prepare, so the total includes fetching the rows, while export_timer covers
    // just the call of ok. With 3.0 s in total and 2.2 s in the export, 0.8 s went into
    // preparation and set-up.
    timer.start();
    Prepared p = prepare(session, number);
    if (!p.error.isEmpty()) {
        f.message = p.error;
        return f;
    }
    kiv::report::ResultSetSource rows(p.run.data.rows);
    rows.set_prints_when_empty(p.run.print_empty);
    const QString name = QStringLiteral("print%1").arg(number);
    kiv::exportkit::ExportSetup setup;
    setup.reports_folder = reports_folder;
    setup.e_report
        = QFileInfo(kiv::report::choose_layout(reports_folder, p.run.layout).path).fileName();
    setup.e_nazev = name;
    setup.folder_of = [out_folder](kiv::exportkit::Format) { return out_folder; };
    setup.variables = p.run.variables;
    // The setup holds only a pointer to this object; being static, it outlives the dialog logic.
    static const AnyViewer viewer;
    setup.associations = &viewer;
    kiv::exportkit::ExportDialogLogic logic(rows, setup);
    // The rows of the query go once the dialog holds its copy, as when the form returns.
    p.run = {};
    logic.choose(kiv::exportkit::Format::pdf);
    QElapsedTimer export_timer;
    export_timer.start();
    const kiv::exportkit::ExportOutcome outcome = logic.ok();
    f.export_seconds = double(export_timer.nsecsElapsed()) / 1e9;
    f.seconds = double(timer.nsecsElapsed()) / 1e9;
    f.ok = outcome.status == kiv::exportkit::ExportStatus::written;
    if (!f.ok)
        f.message = outcome.notice ? outcome.notice->text : QStringLiteral("not written");
    f.bytes = QFileInfo(outcome.path).size();
    return f;
}

PrintFigures same_texts_bound(
    kiv::db::Session& session, int number, const QString& reports_folder, const QString& out_folder)
{
    PrintFigures f;
    Prepared p = prepare(session, number);
    if (!p.error.isEmpty()) {
        f.message = p.error;
        return f;
    }
    // QTemporaryFile deletes the scratch file when the function returns. It is declared before the
    // recorder so that it is destroyed after the stream writing to it.
    QTemporaryFile scratch(QDir(out_folder).filePath(QStringLiteral("bound_XXXXXX")));
    if (!scratch.open()) {
        f.message = scratch.errorString();
        return f;
    }
    Recorder recorder(&scratch);
    {
        // The block ends the life of this source before the run it was built from is cleared.
        kiv::report::ResultSetSource rows(p.run.data.rows);
        rows.set_prints_when_empty(p.run.print_empty);
        const auto chosen = kiv::report::choose_layout(reports_folder, p.run.layout);
        const auto r = kiv::report::render_layout_file(
            reports_folder, QFileInfo(chosen.path).fileName(), rows, p.run.variables, {}, recorder);
        if (!r.ok()) {
            f.message = r.message;
            return f;
        }
    }
    p.run = {};
    scratch.flush();
    // Recording left the position at the end, and the reading stream works on the same device, so
    // it has to go back to the start.
    scratch.seek(0);

    QElapsedTimer timer;
    timer.start();
    QDataStream in(&scratch);
    const QString path = QDir(out_folder).filePath(QStringLiteral("bound%1.pdf").arg(number));
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        // Set before the painter begins, so that the first page already has this layout.
        writer.setPageLayout(kiv::report::page_layout(recorder.frame_));
        QPainter painter(&writer);
        // Turns millimetres into the writer's dots: at 1200 dpi the factor is 1200 / 25.4, about
        // 47.24, so 10 mm become about 472 dots.
        const double sx = writer.logicalDpiX() / 25.4;
        const double sy = writer.logicalDpiY() / 25.4;
        QString family;
        double size = 0;
        bool bold = false, italic = false;
        for (int page = 0; page < recorder.pages; ++page) {
            // The painter begins on a first page, so three recorded pages need two calls of
            // newPage. The font set earlier stays in force across them.
            if (page > 0)
                writer.newPage();
            qint32 n = 0;
            in >> n;
            for (qint32 i = 0; i < n; ++i) {
                QRectF r;
                double t = 0;
                in >> r >> t;
                painter.setPen(QPen(Qt::black, t * sx));
                painter.drawRect(QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy));
            }
            in >> n;
            for (qint32 i = 0; i < n; ++i) {
                QPointF a, b;
                double t = 0;
                in >> a >> b >> t;
                painter.setPen(QPen(Qt::black, t * sx));
                painter.drawLine(QPointF(a.x() * sx, a.y() * sy), QPointF(b.x() * sx, b.y() * sy));
            }
            painter.setPen(QPen(Qt::black));
            in >> n;
            for (qint32 i = 0; i < n; ++i) {
                QRectF r;
                QString text, fam;
                double sz = 0;
                bool b = false, it = false;
                // Read only to move the stream past it; the text starts at the left edge whatever
                // its alignment.
                qint32 align = 0;
                in >> r >> text >> fam >> sz >> b >> it >> align;
                // The font is rebuilt only when one of its four values changes, so a run of like
                // texts pays for it once.
                if (fam != family || sz != size || b != bold || it != italic) {
                    family = fam;
                    size = sz;
                    bold = b;
                    italic = it;
                    QFont font(family);
                    font.setPointSizeF(size);
                    font.setBold(bold);
                    font.setItalic(italic);
                    painter.setFont(font);
                }
                // The baseline at the box's left edge, a third of the box up from its bottom.
                painter.drawText(QPointF(r.x() * sx, (r.bottom() - r.height() / 3) * sy), text);
            }
        }
        painter.end();
    }
    // Taken after the block, so the time includes finishing the PDF, and the file is complete when
    // its size is read.
    f.seconds = double(timer.nsecsElapsed()) / 1e9;
    f.ok = true;
    f.pages = recorder.pages;
    f.bytes = QFileInfo(path).size();
    return f;
}

} // namespace kiv::bench
