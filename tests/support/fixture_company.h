// A small company on a temporary data set, for the tests of every subsystem that reads a whole
// payroll month (closings, prints, payments, input forms): twelve employees covering every kind
// of employment and every kind of part, absences and standing deductions of several kinds, the
// settings and calendar of May 2007 with the employer's identification and the district number
// of the notices, and the payslips of the open month computed by the wage engine. One employee
// has left the staff, one is in the staff with parts but no payslip. The numbers of the
// employees are fixed (see `Roles`), so a test can name the rows it expects.
#pragma once

#include "platform/db/session.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace kiv::testing {

struct FixtureCompany
{
    // Employee numbers by the role they play in the month.
    struct Roles
    {
        int full_time = 101; // kind 1, A0, cash desk, advance, holiday, union fee, loan
        int with_concurrent = 102; // kind 1, A0 and B0, bank transfer, sickness, savings
        int fixed_term = 103; // kind 2, A1, bank transfer, distraint (NP) with a balance; a
                              // spouse and two children among his dependants
        int part_time = 104; // kind 3, A0 and C0, cash desk, advance, family care
        int part_time_fixed = 105; // kind 4, A0, post, unpaid leave, social-fund loan
        int agreement_dpp = 106; // kind 7, DP
        int agreement_dpc = 107; // kind 8, DC, bank transfer
        int partner = 108; // kind 9, A0, member of the company
        int officer = 109; // kind 0, FC, savings-account file
        int left_staff = 110; // kind 1, left in April (advance still set), no payslip
        int not_computed = 111; // kind 1, A0 in the staff, no payslip computed
        int second_main = 112; // kind 1, A0 and DP, cash desk, damages with a balance
    };

    // The open period and the company as the data set describes it.
    static constexpr int month = 5;
    static constexpr int year = 2007;
    QString vo() const { return QStringLiteral("052007"); }
    QString company_name() const { return QStringLiteral("Strojírna Hradec s.r.o."); }

    // `extra_tables` adds further declarations to the payroll database `kiv` before the data
    // set is created (the year archives, say); `compute` leaves the payslips out when false.
    explicit FixtureCompany(
        std::function<void(kiv::db::ContainerDecl&)> extra_tables = {}, bool compute = true);
    FixtureCompany(const FixtureCompany&) = delete;
    FixtureCompany& operator=(const FixtureCompany&) = delete;

    // A session of its own for one PC (the computer's name is the user's too).
    kiv::db::Session session(const QString& computer = QStringLiteral("PC1"));
    QString data_file() const;

    // The numbers of every employee, in order; of those in the staff; of those with a payslip.
    std::vector<int> employees() const;
    std::vector<int> in_staff() const;
    std::vector<int> with_payslip() const;

    // Runs the wage engine for one employee of the open month and stores his payslip.
    void compute(int cprac);

    // Closed months as the archives would hold them: for each period ("MMYYYY") the open
    // month's payslips (`archpvl`, or `pvlold` for a period of an earlier year), its liquidated
    // sickness-insurance absences (`archdnp` / `dnpold`, their dates moved into that month) and
    // its filled secondary parts (`archcpp`, this year only) are copied under that period. Needs
    // the archive tables among the constructor's declarations. The static form works on a
    // session of a copy of the data set.
    void archive_months(const QStringList& periods);
    static void archive_months(kiv::db::Session& session, const QStringList& periods);

    // Copies the open month into the year archives that the data set declares, as the closed
    // period `vo`: the payslips into `archpvl`, the secondary parts into `archcpp`, the
    // main-employment absences into `archabs`. `factor` multiplies the amounts to pay out and
    // the basic wages of the parts and sets the advance to 500 times it, so that two closed
    // months differ. An archive the data set lacks is skipped.
    void archive_open_month(const QString& vo, int factor = 1);

    // The dependants of the personnel printouts, added only when a test asks: three children of
    // `with_concurrent` (stored in the order Tereza, Adam, Ondřej), beside the family that
    // `fixed_term` always has; nobody else has any.
    void add_dependants();

    QTemporaryDir dir;
    kiv::db::Catalog catalog;
    Roles roles;
};

} // namespace kiv::testing
