// Timing of the prints that write a whole month to PDF: a print of the catalogue run for every
// employee of the open month and written through the export dialog's own "OK", and its plain
// bound, QPainter on QPdfWriter drawing the same texts, lines and boxes at the same positions.
//
//   PrintFigures p = measure_catalogue_pdf(session, 4, reports, out);
//   PrintFigures b = same_texts_bound(session, 4, reports, out);   // p.seconds / b.seconds
#pragma once

#include "platform/db/session.h"

#include <QString>

namespace kiv::bench {

struct PrintFigures
{
    bool ok = false;
    QString message; // why not ok
    double seconds = 0; // the print's rows, the rendering and the file
    double export_seconds = 0; // of which the rendering and the file ("OK" of the export)
    int pages = 0;
    qint64 bytes = 0; // the PDF's size
};

// Print `number` of the catalogue ("4": the payslips, "3": the payout list) over the open month
// for everyone, written as "<out_folder>/print<number>.pdf".
PrintFigures measure_catalogue_pdf(kiv::db::Session& session, int number,
    const QString& reports_folder, const QString& out_folder);

// The bound of the same print: its pages' texts (in their fonts), lines and boxes, rendered
// beforehand untimed into a scratch file, then timed as read back and drawn by a plain QPainter
// on QPdfWriter into "<out_folder>/bound<number>.pdf".
PrintFigures same_texts_bound(kiv::db::Session& session, int number, const QString& reports_folder,
    const QString& out_folder);

} // namespace kiv::bench
