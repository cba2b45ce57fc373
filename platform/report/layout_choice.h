// The user copy rule: a report's standard layout "name.frx" in the reports folder may have a
// user's copy "wname.frx" beside it, which is then used instead. The folder is looked at anew
// at every print; letter case of the file names does not matter.
#pragma once

#include <QString>

namespace kiv::report {

struct LayoutChoice
{
    QString file_name; // as found in the folder (or the standard name when neither is there)
    QString path; // reports folder + file name
    bool user_copy = false;
    bool exists = false;
};

// `standard_name` with or without ".frx" ("TMUZAV2_8.FRX", "tmuzav2_8").
LayoutChoice choose_layout(const QString& reports_folder, const QString& standard_name);

// The file in `folder` whose name equals `file_name` apart from letter case; empty when none.
// `file_name` must be a bare name: one with a folder part is never found.
QString find_file_ignoring_case(const QString& folder, const QString& file_name);

// The layout file a user's edit of `file_name` (a layout in `reports_folder` or elsewhere) is
// saved to: the file itself when it is a user copy ("w" + a standard name found in the folder),
// else "w" + its name. A standard layout is never the target.
QString user_copy_file_name(const QString& reports_folder, const QString& file_name);

// The standard layout's file name that `file_name` stands for: without the "w" of a user copy.
QString standard_file_name(const QString& reports_folder, const QString& file_name);

// Deletes the user copy of the standard layout `standard_name`, so that prints use the standard
// layout again. Returns the Czech reason of a failure; no copy is no failure.
QString delete_user_copy(const QString& reports_folder, const QString& standard_name);

// Whether `name` is a bare file name (no folder part, not "." or "..").
bool is_bare_file_name(const QString& name);

} // namespace kiv::report
