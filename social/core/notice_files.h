// The two notice files for the social-security administration at the root of drive C (the
// home folder off Windows): `nepo.XML` (root `PRIHL`, Windows-1250) of the sickness-insurance
// notices and `onz.XML` (root `ONZ`, version "2007.1", UTF-8) of the notices of the start of
// employment. Both hold the chosen notices (`priznak` "1") whose employee still exists, in
// ascending employee number; every line ends in CR LF, the last one too. An empty date leaves
// its attribute out (or, where the layout writes an attribute always, gives an empty value).
#pragma once

#include "platform/db/session.h"
#include "social/core/nepo.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace kiv::social {

// The namespace of the administration's ONZ 2007 schema.
inline constexpr const char* onz_namespace = "http://schemas.cssz.cz/ONZ2007";

struct NoticeFile
{
    QByteArray bytes;
    int count = 0;
};

// Build the whole file. A text outside code page 1250 throws xml::XmlRefused naming the
// employee of the notice ("Pracovník 101").
NoticeFile build_nepo_file(kiv::db::Session& session, const NoticeEmployer& employer, QDate today);
// `first_sqnr` is "Věta číslo": the notices are numbered from it, one after another.
NoticeFile build_onz_file(
    kiv::db::Session& session, const NoticeEmployer& employer, QDate today, int first_sqnr);

QString nepo_file_path();
QString onz_file_path();

// Build the file and write it atomically to its path; give the count of notices. Throw
// xml::XmlRefused with the Czech reason when the file is refused or cannot be written, or
// without the right to change payroll data (`gloprkiv`); nothing is written then.
int write_nepo_file(
    kiv::db::Session& session, bool gloprkiv, const NoticeEmployer& employer, QDate today);
int write_onz_file(kiv::db::Session& session, bool gloprkiv, const NoticeEmployer& employer,
    QDate today, int first_sqnr);

} // namespace kiv::social
