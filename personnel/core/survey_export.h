// The export of the average-earnings survey: the employer's row `mi` and the surveyed
// employees `mp` as the dBase files `mi.dbf` and `mp.dbf`, with the fields, kinds and widths
// of their table declarations, for the survey's own program.
#pragma once

#include "platform/db/session.h"
#include "platform/db/table.h"

#include <QString>

#include <optional>

namespace kiv::personnel {

// The survey's tables: the employer's one row `mi` and one row per surveyed employee `mp`, which
// the real closing fills.
kiv::db::TableDecl mi_table();
kiv::db::TableDecl mp_table();

// The four classification codes of the employer, as typed on the settings form.
struct SurveyCodes
{
    QString okres;
    QString typhosp;
    QString okec;
    QString pforma;
};

struct SurveyExportResult
{
    bool ok = false;
    QString error; // Czech, naming the file and the row of a value that does not fit
};

// The codes stored in the employer's row; nothing when `mi` has no row.
std::optional<SurveyCodes> read_survey_codes(kiv::db::Session& session);

// Stores into the employer's row the codes in which `edited` differs from `shown` (both as
// the form read and shows them), so that a closing's refilling of the other fields is kept.
// Refused with the Czech reason without `gloprkiv` when a code changed; nothing is written
// when nothing changed or `mi` has no row.
SurveyExportResult store_survey_codes(kiv::db::Session& session, bool gloprkiv,
    const SurveyCodes& shown, const SurveyCodes& edited);


// Writes `mi.dbf` and `mp.dbf` into `folder` from the live rows of `mi` and `mp` in stored
// order; `codes`, when given, stand in `mi.dbf` in place of the stored ones (the form's unsaved
// edits). Both files are built and checked whole before either replaces an older one; on a
// refusal or a failure neither file in the folder changes. An empty folder is refused.
SurveyExportResult export_survey(kiv::db::Session& session, const QString& folder,
    const std::optional<SurveyCodes>& codes = std::nullopt);

} // namespace kiv::personnel
