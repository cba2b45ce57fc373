// Which program the desktop opens a file type with: `asociuj` gives it, `IsExistAsociation`
// says whether there is one. The lookup itself is an interface, so tests give their own
// answers. On Linux the desktop's default application comes from "xdg-mime query default"
// (run with a fixed argument list) and its desktop entry; on Windows from the registry.
#pragma once

#include "platform/export/notice.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kiv::exportkit {

class AssociationLookup
{
public:
    virtual ~AssociationLookup() = default;
    // The command the desktop opens files with this extension (without the dot) by; empty
    // when no program is registered.
    virtual QString open_command(const QString& extension) const = 0;
};

class DesktopAssociations final : public AssociationLookup
{
public:
    struct Options
    {
        QString xdg_mime = QStringLiteral("xdg-mime"); // found on the search path
        QStringList application_dirs; // empty: the desktop's usual folders
        int timeout_ms = 5000;
    };
    DesktopAssociations();
    explicit DesktopAssociations(Options options);
    QString open_command(const QString& extension) const override;

private:
    Options options_;
};

// The file type of an extension ("pdf" -> "application/pdf"); empty for an extension that is
// not a plain word of letters and digits.
QString mime_type_for_extension(const QString& extension);

// The program of an open command: a Windows command is cut after its first ".EXE" (letter case
// ignored), trimmed and loses a leading quote; any other command gives its first word (a
// quoted first word without its quotes).
QString program_of_open_command(const QString& command);

struct AssociationAnswer
{
    QString program;
    std::optional<Notice> notice;
};

// Called without an extension: only the syntax notice.
AssociationAnswer asociuj();
// The program registered for the extension, or an empty text (with a notice when
// `show_message`).
AssociationAnswer asociuj(
    const AssociationLookup& lookup, const QString& extension, bool show_message = true);

struct PresenceAnswer
{
    bool present = false;
    std::optional<Notice> notice;
};

// Whether a program is registered for the extension. An empty extension beeps and tells
// "Nebyla zadána přípona!" under `main_caption` for 5 seconds.
PresenceAnswer IsExistAsociation(
    const AssociationLookup& lookup, const QString& extension, const QString& main_caption = {});

} // namespace kiv::exportkit
