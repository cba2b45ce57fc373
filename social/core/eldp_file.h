// The pension-insurance record file `eldp.XML` of the older layout, at the root of drive C:
// the marked records (`priznak` = 1) whose employee still exists, in the order of the employee
// number, under the employer's identification and address.
#pragma once

#include "personnel/core/settings.h"
#include "platform/db/result_set.h"
#include "platform/db/session.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

namespace kiv::social {

// The employer as the record screens hold it (read from the settings when the screen opens,
// possibly corrected there for this screen only).
struct Employer
{
    QString name;
    QString ic;
    QString vs; // variable symbol at the social-security administration
    QString town;
    QString street;
    QString number;
    QString postcode; // five digits
};
Employer read_employer(const kiv::personnel::Settings& settings, const QString& name);

// "500 02" -> "50002": the stored postcode without its blank.
QString postcode_digits(const QString& stored);

struct EldpFile
{
    QByteArray bytes;
    int count = 0;
};

using ExportProgress = std::function<void(const QString& text)>;

// Builds the whole file. A text outside code page 1250 throws xml::XmlRefused naming the
// employee.
EldpFile build_eldp_file(kiv::db::Session& session, const Employer& employer, QDate today,
    const ExportProgress& progress = {});

// The result set `C_TISK` of the prints `teldpor` and `teldp`: the marked records whose
// employee exists, in the order of the employee number, every field of `reldp` with the
// employee's `datnar`, `r_cislo`, `rjmeno`, `trv_mesto`, `trv_psc` and `m_nar`.
kiv::db::ResultSet eldp_print_rows(kiv::db::Session& session);

// The file's path: `eldp.XML` in the root of drive C (the home folder off Windows).
QString eldp_file_path();

// Builds the file and writes it atomically to eldp_file_path(). Gives the count of records;
// throws xml::XmlRefused with the Czech reason when the file is refused or cannot be written,
// or without the right to change payroll data (`gloprkiv`).
int write_eldp_file(kiv::db::Session& session, bool gloprkiv, const Employer& employer, QDate today,
    const ExportProgress& progress = {});

} // namespace kiv::social
