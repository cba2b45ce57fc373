// The pension-insurance record file `eldp.XML` at the root of drive C, in either of its two
// layouts: the marked records (`priznak` = 1) whose employee still exists, in the order of the
// employee number. The older layout (Windows-1250) is headed by the employer's identification
// and address; the 2007 layout (UTF-8, root version "2007.1" in the administration's
// namespace) repeats the employer in each record. Both screens write the one path.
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

// --- the 2007 layout ------------------------------------------------------------------------
// The namespace of the administration's 2007 record schema, on the root element.
inline const QString eldp07_namespace = QStringLiteral("http://schemas.cssz.cz/ELDP07");
inline const QString eldp07_version = QStringLiteral("2007.1");

// Builds the whole 2007 file; `sqnr` is the sequence number of the day's file, a positive
// whole number (written trimmed, the same in every record). Throws xml::XmlRefused with the
// Czech reason for a bad sequence number, and naming the record for a marked record without a
// birth date or whose district office code is not three digits.
EldpFile build_eldp07_file(
    kiv::db::Session& session, const Employer& employer, const QString& sqnr, QDate today);

// Builds the 2007 file and writes it atomically to eldp_file_path(); as write_eldp_file.
int write_eldp07_file(kiv::db::Session& session, bool gloprkiv, const Employer& employer,
    const QString& sqnr, QDate today);

// Asked before either screen writes over a file that is already there: "Soubor ... již
// existuje. Chcete jej přepsat?", naming it (the answer preset is No).
QString replace_file_question(const QString& path);

} // namespace kiv::social
