// The fixed folders the program keeps "on drive C" of every PC: the report export folders and
// the temporary folder. On Windows they lie in C:\, elsewhere in the user's home folder. Every
// path to them comes from drive_c_root(), which tests point at a temporary folder.
#pragma once

#include <QString>
#include <array>

namespace kiv::os {

enum class DriveCFolder { doc, html, pdf, xls, rtf, temp, ods, odt };

// In the order the program creates them.
inline constexpr std::array<DriveCFolder, 8> drive_c_folders
    = { DriveCFolder::doc, DriveCFolder::html, DriveCFolder::pdf, DriveCFolder::xls,
          DriveCFolder::rtf, DriveCFolder::temp, DriveCFolder::ods, DriveCFolder::odt };

// "C:/" on Windows, the home folder elsewhere (no trailing separator there), or the override.
QString drive_c_root();
// Points the root elsewhere (tests); an empty text goes back to the default.
void set_drive_c_root(const QString& folder);

// The folder's own name, spelt as the program has always spelt it ("DNXW_DOC", "dnxw_ods").
QString drive_c_folder_name(DriveCFolder folder);
// Full path of the folder, without a trailing separator.
QString drive_c_folder(DriveCFolder folder);
// Full path of a file directly in the root; only the bare file name of `name` is used.
QString drive_c_file(const QString& name);

// Creates the folders in their order. One that exists already or cannot be created is passed
// over; the result is how many of them could not be created.
int create_drive_c_folders();

// Deletes every file directly in the temporary folder, hidden and system ones included.
// Sub-folders are left alone; a file that cannot be deleted stays. Returns how many stayed.
int empty_temp_folder();

} // namespace kiv::os
