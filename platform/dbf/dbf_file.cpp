#include "platform/dbf/dbf_file.h"

#include "platform/text/codepage.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <shapefil.h>

#include <filesystem>
#include <memory>

namespace kiv::dbf {

namespace {

struct DbfCloser
{
    void operator()(DBFInfo* h) const
    {
        if (h)
            DBFClose(h);
    }
};
using Handle = std::unique_ptr<DBFInfo, DbfCloser>;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

void set_error(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// shapelib puts its own ".dbf" extension on the name it is given, so the temporary file must
// end in ".dbf" itself.
QString temp_path_for(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("~tmp.dbf"));
}

bool replace_file(const QString& from, const QString& to, QString* error)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(native(from).toStdString()),
                            std::filesystem::path(native(to).toStdString()), ec);
    if (ec) {
        QFile::remove(from);
        set_error(error, QStringLiteral("Soubor %1 nelze zapsat: %2")
                             .arg(QDir::toNativeSeparators(to), QString::fromStdString(ec.message())));
        return false;
    }
    return true;
}

// Writes one value in the file's own representation; texts go through code page 1250.
bool write_value(DBFHandle h, int row, int field, char type, const QString& value)
{
    if (type == 'C') {
        const QByteArray bytes = text::to_cp1250(value);
        return DBFWriteStringAttribute(h, row, field, bytes.constData()) != 0;
    }
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(h, field, name, &width, &decimals);
    QByteArray raw;
    if (type == 'N')
        raw = value.trimmed().toLatin1().rightJustified(width, ' ', true);
    else if (type == 'D')
        raw = value.trimmed().toLatin1().leftJustified(width, ' ', true);
    else if (type == 'L')
        raw = value.trimmed().isEmpty() ? QByteArray("?") : value.trimmed().left(1).toLatin1();
    else
        raw = text::to_cp1250(value).leftJustified(width, ' ', true);
    return DBFWriteAttributeDirectly(h, row, field, const_cast<char*>(raw.constData())) != 0;
}

char type_letter(DBFHandle h, int field)
{
    return DBFGetNativeFieldType(h, field);
}

QList<Field> fields_of(DBFHandle h)
{
    QList<Field> fields;
    const int field_count = DBFGetFieldCount(h);
    for (int i = 0; i < field_count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        fields.append(Field{QString::fromLatin1(name), type_letter(h, i), width, decimals});
    }
    return fields;
}

// An existing table opened for reading, or null and the Czech reason.
Handle open_for_reading(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path)) {
        set_error(error, QStringLiteral("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    Handle h(DBFOpen(native(path).constData(), "rb"));
    if (!h)
        set_error(error, QStringLiteral("Soubor %1 není čitelná tabulka dBase.")
                             .arg(QDir::toNativeSeparators(path)));
    return h;
}

} // namespace

int Table::field_index(QStringView name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Table::value(int row, QStringView field) const
{
    const int i = field_index(field);
    if (i < 0 || row < 0 || row >= rows.size())
        return QString();
    return rows[row].value(i);
}

std::optional<Table> read_file(const QString& path, QString* error)
{
    Handle h = open_for_reading(path, error);
    if (!h)
        return std::nullopt;
    Table t;
    const int field_count = DBFGetFieldCount(h.get());
    t.fields = fields_of(h.get());
    const int record_count = DBFGetRecordCount(h.get());
    for (int r = 0; r < record_count; ++r) {
        if (DBFIsRecordDeleted(h.get(), r))
            continue;
        QStringList row;
        for (int i = 0; i < field_count; ++i) {
            const char* raw = DBFReadStringAttribute(h.get(), r, i);
            QString v = raw ? text::from_cp1250(QByteArrayView(raw)) : QString();
            while (v.endsWith(u' '))
                v.chop(1);
            if (t.fields[i].type != 'C')
                v = v.trimmed();
            row.append(v);
        }
        t.rows.append(row);
    }
    return t;
}

bool write_file(const QString& path, const QList<Field>& fields, const QList<QStringList>& rows,
                QString* error)
{
    const QString temp = temp_path_for(path);
    QFile::remove(temp);
    {
        // Code page 1250 mark: language driver 0xC8.
        Handle h(DBFCreateEx(native(temp).constData(), "LDID/200"));
        if (!h) {
            set_error(error, QStringLiteral("Soubor %1 nelze vytvořit.")
                                 .arg(QDir::toNativeSeparators(path)));
            return false;
        }
        for (const Field& f : fields) {
            const QByteArray name = f.name.toLatin1().left(10);
            if (DBFAddNativeFieldType(h.get(), name.constData(), f.type, f.width, f.decimals) < 0) {
                h.reset();
                QFile::remove(temp);
                set_error(error, QStringLiteral("Pole %1 nelze v souboru vytvořit.").arg(f.name));
                return false;
            }
        }
        for (int r = 0; r < rows.size(); ++r) {
            for (int i = 0; i < fields.size(); ++i) {
                if (!write_value(h.get(), r, i, fields[i].type, rows[r].value(i))) {
                    h.reset();
                    QFile::remove(temp);
                    set_error(error, QStringLiteral("Hodnotu pole %1 nelze zapsat.")
                                         .arg(fields[i].name));
                    return false;
                }
            }
        }
    }
    return replace_file(temp, path, error);
}

bool append_rows(const QString& path, const QList<QHash<QString, QString>>& rows, QString* error)
{
    if (!QFileInfo::exists(path)) {
        set_error(error, QStringLiteral("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const QString temp = temp_path_for(path);
    QFile::remove(temp);
    if (!QFile::copy(path, temp)) {
        set_error(error, QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    {
        Handle h(DBFOpen(native(temp).constData(), "rb+"));
        if (!h) {
            QFile::remove(temp);
            set_error(error, QStringLiteral("Soubor %1 není čitelná tabulka dBase.")
                                 .arg(QDir::toNativeSeparators(path)));
            return false;
        }
        for (const auto& row : rows) {
            const int r = DBFGetRecordCount(h.get());
            const int field_count = DBFGetFieldCount(h.get());
            for (auto it = row.begin(); it != row.end(); ++it) {
                if (DBFGetFieldIndex(h.get(), it.key().toLatin1().constData()) < 0) {
                    h.reset();
                    QFile::remove(temp);
                    set_error(error, QStringLiteral("Soubor %1 nemá pole %2.")
                                         .arg(QDir::toNativeSeparators(path), it.key()));
                    return false;
                }
            }
            for (int i = 0; i < field_count; ++i) {
                char name[XBASE_FLDNAME_LEN_READ + 1] = {};
                int width = 0, decimals = 0;
                DBFGetFieldInfo(h.get(), i, name, &width, &decimals);
                QString value;
                for (auto it = row.begin(); it != row.end(); ++it)
                    if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                        value = it.value();
                if (!write_value(h.get(), r, i, type_letter(h.get(), i), value)) {
                    h.reset();
                    QFile::remove(temp);
                    set_error(error, QStringLiteral("Hodnotu pole %1 nelze zapsat.")
                                         .arg(QLatin1String(name)));
                    return false;
                }
            }
        }
    }
    return replace_file(temp, path, error);
}

} // namespace kiv::dbf

namespace kiv::dbf {

namespace {

bool holds_only_1250(const QString& value, const QByteArray& bytes)
{
    return text::from_cp1250(bytes) == value;
}

QString row_label(const QStringList& labels, int row)
{
    if (row < labels.size() && !labels[row].isEmpty())
        return labels[row];
    return QStringLiteral("řádek %1").arg(row + 1);
}

} // namespace

bool code_page_is_1250(const char* mark)
{
    if (!mark || !*mark)
        return true;
    const QString m = QString::fromLatin1(mark).trimmed();
    return m.compare(QLatin1String("LDID/200"), Qt::CaseInsensitive) == 0
        || m.endsWith(QLatin1String("1250"));
}

std::optional<QByteArray> field_bytes(const Field& field, const QString& value, QString* error)
{
    const auto refuse = [&](const QString& why) {
        set_error(error, QStringLiteral("Pole %1: %2").arg(field.name, why));
        return std::optional<QByteArray>();
    };
    switch (field.type) {
    case 'C': {
        QString v = value;
        while (v.endsWith(u' '))
            v.chop(1);
        const QByteArray bytes = text::to_cp1250(v);
        if (!holds_only_1250(v, bytes))
            return refuse(QStringLiteral("text „%1“ obsahuje znak, který nelze zapsat v kódové "
                                         "stránce 1250.")
                              .arg(v));
        if (bytes.size() > field.width)
            return refuse(QStringLiteral("text „%1“ je delší než %2 znaků.").arg(v).arg(field.width));
        return bytes;
    }
    case 'N':
    case 'F': {
        const QString v = value.trimmed();
        if (v.isEmpty())
            return QByteArray();
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        if (!number.match(v).hasMatch())
            return refuse(QStringLiteral("„%1“ není číslo.").arg(v));
        const qsizetype point = v.indexOf(u'.');
        QString whole = point < 0 ? v : v.left(point);
        QString decimals = point < 0 ? QString() : v.mid(point + 1);
        while (decimals.size() > field.decimals && decimals.endsWith(u'0'))
            decimals.chop(1);
        if (decimals.size() > field.decimals)
            return refuse(QStringLiteral("číslo %1 má více než %2 desetinných míst.")
                              .arg(v)
                              .arg(field.decimals));
        QString out = whole;
        if (field.decimals > 0)
            out += u'.' + decimals.leftJustified(field.decimals, u'0');
        if (out.size() > field.width)
            return refuse(QStringLiteral("číslo %1 se nevejde do %2 znaků.").arg(v).arg(field.width));
        return out.toLatin1();
    }
    case 'D': {
        const QString v = value.trimmed();
        static const QRegularExpression date(QStringLiteral("^[0-9]{8}$"));
        if (!v.isEmpty() && !date.match(v).hasMatch())
            return refuse(QStringLiteral("„%1“ není datum RRRRMMDD.").arg(v));
        return v.toLatin1();
    }
    case 'L': {
        const QString v = value.trimmed().toUpper();
        if (!v.isEmpty() && v != u"T" && v != u"F")
            return refuse(QStringLiteral("„%1“ není logická hodnota.").arg(v));
        return v.toLatin1();
    }
    default:
        // A field of another kind is left blank; only a value for it is refused.
        if (value.trimmed().isEmpty())
            return QByteArray();
        return refuse(QStringLiteral("pole typu %1 nelze zapsat.").arg(QChar::fromLatin1(field.type)));
    }
}

std::optional<Structure> read_structure(const QString& path, QString* error)
{
    Handle h = open_for_reading(path, error);
    if (!h)
        return std::nullopt;
    Structure out;
    out.code_page_1250 = code_page_is_1250(DBFGetCodePage(h.get()));
    out.fields = fields_of(h.get());
    return out;
}

bool replace_rows(const QString& path, const QList<QHash<QString, QString>>& rows,
                  QString* error, const QStringList& row_labels)
{
    const std::optional<Structure> structure = read_structure(path, error);
    if (!structure)
        return false;
    const QString shown = QDir::toNativeSeparators(path);
    if (!structure->code_page_1250) {
        set_error(error, QStringLiteral("Tabulka %1 nemá kódovou stránku 1250; nic nebylo "
                                        "zapsáno.")
                             .arg(shown));
        return false;
    }
    const QList<Field>& fields = structure->fields;
    // Every value is checked before the new file is begun.
    QList<QList<QByteArray>> records;
    for (int r = 0; r < rows.size(); ++r) {
        const QHash<QString, QString>& row = rows[r];
        for (auto it = row.begin(); it != row.end(); ++it) {
            bool known = false;
            for (const Field& f : fields)
                known = known || f.name.compare(it.key(), Qt::CaseInsensitive) == 0;
            if (!known) {
                set_error(error, QStringLiteral("Tabulka %1 nemá pole %2; nic nebylo zapsáno.")
                                     .arg(shown, it.key()));
                return false;
            }
        }
        QList<QByteArray> record;
        for (const Field& f : fields) {
            QString value;
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.key().compare(f.name, Qt::CaseInsensitive) == 0)
                    value = it.value();
            QString why;
            const std::optional<QByteArray> bytes = field_bytes(f, value, &why);
            if (!bytes) {
                set_error(error, QStringLiteral("%1 (%2): %3 Nic nebylo zapsáno.")
                                     .arg(shown, row_label(row_labels, r), why));
                return false;
            }
            record.append(*bytes);
        }
        records.append(record);
    }

    const QString temp = temp_path_for(path);
    QFile::remove(temp);
    const auto fail = [&](const QString& why) {
        QFile::remove(temp);
        set_error(error, why);
        return false;
    };
    {
        Handle h(DBFCreateEx(native(temp).constData(), "LDID/200"));
        if (!h)
            return fail(QStringLiteral("Soubor %1 nelze vytvořit.").arg(shown));
        for (const Field& f : fields) {
            if (DBFAddNativeFieldType(h.get(), f.name.toLatin1().left(10).constData(), f.type,
                                      f.width, f.decimals)
                < 0) {
                h.reset();
                return fail(QStringLiteral("Pole %1 nelze v souboru vytvořit.").arg(f.name));
            }
        }
        for (int r = 0; r < records.size(); ++r) {
            for (int i = 0; i < fields.size(); ++i) {
                const Field& f = fields[i];
                QByteArray raw = records[r][i];
                if (f.type == 'N' || f.type == 'F')
                    raw = raw.rightJustified(f.width, ' ');
                else if (f.type == 'L' && raw.isEmpty())
                    raw = "?";
                else
                    raw = raw.leftJustified(f.width, ' ');
                if (!DBFWriteAttributeDirectly(h.get(), r, i, raw.data())) {
                    h.reset();
                    return fail(QStringLiteral("Hodnotu pole %1 nelze zapsat.").arg(f.name));
                }
            }
        }
        if (records.isEmpty())
            DBFUpdateHeader(h.get());
    }
    // The new file is read back whole before it replaces the old one.
    {
        Handle check(DBFOpen(native(temp).constData(), "rb"));
        if (!check || DBFGetRecordCount(check.get()) != records.size()
            || DBFGetFieldCount(check.get()) != fields.size()) {
            check.reset();
            return fail(QStringLiteral("Soubor %1 nelze zapsat.").arg(shown));
        }
    }
    return replace_file(temp, path, error);
}

} // namespace kiv::dbf
