// The library's general file and folder procedures. Each reports failure through its result
// and never throws. Links are never followed into: removing or copying a folder treats a link
// as an entry of its own, so nothing outside the folder is touched.
#pragma once

#include <QString>

namespace kiv::common {

class MessagePort;

// True when the text names an existing file (hidden and read-only ones included).
bool EXISTFILE(const QString& file);
// True when the folder (one trailing separator dropped) exists and can be entered.
bool EXISTPATH(const QString& folder);

// MKD's results.
namespace mkd {
constexpr int created = 0;
constexpr int existed = 1;
constexpr int access_denied = 2;
constexpr int failed = 3;
constexpr int unusable_drive = 4; // a drive the system cannot tell, or a CD-ROM
} // namespace mkd
// Creates a folder (and the missing ones above it). A relative name is placed under `base`
// (the search-path setting), when given.
int MKD(const QString& folder, const QString& base = {});

// Copies the folder's files (hidden ones included) into `target`, created by MKD, replacing
// files of the same name; with `subfolders` the sub-folders too; with `lower_case` the names
// made inside the target in lower case. False at the first failure, and for a target inside
// the source.
bool COPYDIRECTORY(
    const QString& source, const QString& target, bool subfolders = true, bool lower_case = false);

// Deletes every file and sub-folder of the folder, depth first, and with `remove_folder` the
// folder itself. False at the first entry that cannot be deleted (the later ones stay), and
// when the folder itself was to go and could not.
bool REMOVEDIRECTORYALL(const QString& folder, bool remove_folder = true);

// Writes the whole source into the target (a temporary file renamed when complete); true when
// the target was written and closed.
bool FCOPYFILE(const QString& source, const QString& target);
// The same; true only when at least one byte was written.
bool SCOPYFILE(const QString& source, const QString& target);
// Copies replacing an existing target; a target marked read-only is replaced only when asked.
bool API_COPYFILE(const QString& source, const QString& target, bool overwrite_read_only = false);
bool API_DELETEFILE(const QString& file);

// Whether an existing file can be opened for writing (it is not changed). With `show` the
// answer is told: "Otevření souboru: <name> bylo úspěšné." or, with a beep, "... se nezdařilo!",
// closing after 2 seconds.
bool TESTFILEREADY(const QString& file, bool show, MessagePort& messages);

// Appends "/" unless the path is empty or already ends with a separator.
QString ADDBACKSLASHINPATH(const QString& path);
// The name of the last folder of a path (for a root folder its drive, "C:"), with each of
// < > § = + - * ? : \ / replaced by "_"; empty for an empty path.
QString SUBDIRNAME(const QString& path);
// The same replacement of those eleven characters.
QString CORRECTFILENAME(const QString& name);
// Keeps blanks, digits, ".", the letters A to Z and the Czech letters (either case), plus
// "Ä"; the rest is dropped. When nothing usable is left (nothing, or only dots and blanks) a
// fresh unique name of ten characters beginning with "_" is given.
QString LEGALFILENAME(const QString& name);

} // namespace kiv::common
