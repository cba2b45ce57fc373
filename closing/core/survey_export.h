// The export of the average-earnings survey: the employer's row `mi` and the surveyed
// employees `mp` as the dBase files `mi.dbf` and `mp.dbf`, with the fields, kinds and widths
// of their table declarations, for the survey's own program.
#pragma once

#include "platform/db/session.h"

#include <QString>

#include <optional>

namespace kiv::closing {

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

// Writes `mi.dbf` and `mp.dbf` into `folder` from the live rows of `mi` and `mp` in stored
// order; `codes`, when given, stand in `mi.dbf` in place of the stored ones (the form's unsaved
// edits). Both files are built and checked whole before either replaces an older one; on a
// refusal or a failure neither file in the folder changes. An empty folder is refused.
SurveyExportResult export_survey(kiv::db::Session& session, const QString& folder,
    const std::optional<SurveyCodes>& codes = std::nullopt);

} // namespace kiv::closing
