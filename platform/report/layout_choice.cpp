/*
 * Decides which layout file a report uses: the user's copy, marked by a leading "w", or the
 * standard one. Lookups ignore letter case and return the name as found in the folder.
 * choose_layout goes from a standard name to a file, while the two naming functions convert
 * between the names of a layout and its copy.
 */
#include "platform/report/layout_choice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kiv::report {

bool is_bare_file_name(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar ch : name) {
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch.unicode() < 0x20)
            return false;
    }
    return true;
}

QString find_file_ignoring_case(const QString& folder, const QString& file_name)
{
    if (!is_bare_file_name(file_name))
        return {};
    const QDir dir(folder);
    // An exact match wins over entries differing only in case and spares listing the folder.
    if (QFileInfo(dir.filePath(file_name)).isFile())
        return file_name;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(file_name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

namespace {

bool is_user_copy(const QString& reports_folder, const QString& file_name)
{
    // The leading letter alone proves nothing: "wages.frx" is a copy only if "ages.frx" also
    // exists in the folder.
    return file_name.size() > 1 && file_name.front().toLower() == u'w'
        && !find_file_ignoring_case(reports_folder, file_name.mid(1)).isEmpty();
}

QString with_frx(const QString& name)
{
    return name.endsWith(QLatin1String(".frx"), Qt::CaseInsensitive)
        ? name
        : name + QStringLiteral(".frx");
}

} // namespace

QString user_copy_file_name(const QString& reports_folder, const QString& file_name)
{
    const QString name = with_frx(QFileInfo(file_name.trimmed()).fileName());
    if (is_user_copy(reports_folder, name))
        return name;
    const QString copy = QStringLiteral("w") + name;
    const QString found = find_file_ignoring_case(reports_folder, copy);
    // An existing copy keeps its spelling; a new name is lower-cased, so "Sales" gives
    // "wsales.frx".
    return found.isEmpty() ? copy.toLower() : found;
}

QString standard_file_name(const QString& reports_folder, const QString& file_name)
{
    const QString name = with_frx(QFileInfo(file_name.trimmed()).fileName());
    return is_user_copy(reports_folder, name) ? name.mid(1) : name;
}

QString delete_user_copy(const QString& reports_folder, const QString& standard_name)
{
    const LayoutChoice choice = choose_layout(reports_folder, standard_name);
    // Stopping here keeps the standard layout from being deleted, since choice.path would name it
    // when there is no copy. Having no copy counts as success, reported by an empty text.
    if (!choice.user_copy)
        return {};
    QFile file(choice.path);
    if (!file.remove())
        return QStringLiteral("Uživatelskou kopii sestavy „%1“ nelze smazat: %2")
            .arg(choice.path, file.errorString());
    return {};
}

LayoutChoice choose_layout(const QString& reports_folder, const QString& standard_name)
{
    QString base = standard_name.trimmed();
    // Removing the extension first lets "Invoice" and "Invoice.FRX" lead to the same two
    // candidates, "Invoice.frx" and "wInvoice.frx".
    if (base.endsWith(QLatin1String(".frx"), Qt::CaseInsensitive))
        base.chop(4);
    const QString standard_file = base + QStringLiteral(".frx");
    const QString copy_file = QStringLiteral("w") + base + QStringLiteral(".frx");

    LayoutChoice choice;
    if (!is_bare_file_name(standard_file)) {
        // Layout names come from code; one with a folder part is simply not found.
        choice.file_name = standard_file;
        return choice;
    }
    const QDir dir(reports_folder);
    // The copy is looked for first, so it takes precedence even when the standard file exists too.
    if (const QString found = find_file_ignoring_case(reports_folder, copy_file);
        !found.isEmpty()) {
        choice.file_name = found;
        choice.user_copy = true;
        choice.exists = true;
    } else if (const QString standard = find_file_ignoring_case(reports_folder, standard_file);
               !standard.isEmpty()) {
        choice.file_name = standard;
        choice.exists = true;
    } else {
        // With neither file present, the requested name is kept and the path still filled in, so a
        // caller can say which file was expected.
        choice.file_name
            = standard_name.trimmed().endsWith(QLatin1String(".frx"), Qt::CaseInsensitive)
            ? standard_name.trimmed()
            : standard_file;
    }
    choice.path = dir.filePath(choice.file_name);
    return choice;
}

} // namespace kiv::report
