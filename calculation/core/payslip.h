// The payslip of one employee in the open period (`pvl`): the value the calculation builds and
// the list of its fields by name, from which the table is declared, stored, read and compared.
// Amounts in Czech crowns kept to the heller (two places, as the table stores them), hours in
// hours, days in days. Premiums and taxes are whole crowns; the gross components computed in
// proportion (`osoh`, `placsvat`) are rounded half away to the heller when they are placed on
// the payslip, so the payslip in memory is the payslip stored.
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>

#include <span>

namespace kiv::calculation {

using kiv::decimal::Decimal;

struct Payslip
{
    // identification and copies
    int cprac = 0;
    QString vo, jmeno, clen, str, kodpoj, pojistovna, mistvyp;
    QDate dppod, dppdo;
    Decimal zmzdam, zmzdah, dovnar, dovcer, dovkra, pripojist, zivpoj, pripocet;
    // hours and days
    Decimal odpr, p25, p50, dp_pochod, dovh, ocr, nemoc, absense, osth, neplvol, neodprah,
        svathod, odprdny, dnpdny;
    // the 26 gross components (`auto_` is the column `auto`, a word C++ keeps for itself)
    Decimal zmzda, prem, osoh, p25k, p50k, sone, pohot, auto_, pripost, pripl5, pripl6, pripl7,
        natural, placsvat, dovnah, ostnah, minmzda, ostod, ofv, odvp, odjub, premielz, podilhv,
        odstup, odskod, fksp;
    // other income
    Decimal doplnka, odskod2, cestnah, pausal, davkynp, soubcin, dpc, dpp, p_blb;
    // gross, bases and premiums
    Decimal zakld, spzaklad, zpzaklad, prodnp, pojisoc, pojizdr;
    // tax
    Decimal ozaklad, odeti, oinvalida, ostudent, danzakl, zaklad10, danmz, danost, dan10,
        dansleva, danbonus, danrok, odpocpol;
    // deductions
    Decimal srazky, popu, pujcky, sporeni, exef, exep, exen, oh, zaloha, stravne, vyplac;
    // net and payout
    Decimal cisty, doplat;

    friend bool operator==(const Payslip&, const Payslip&) = default;
};

// One field of the payslip: its column name, its member and its storage.
struct PayslipField
{
    enum class Type { Number, Text, Date };
    const char* name;
    Type type;
    int width;     // characters of a text; digits of a number
    int decimals;  // places kept of a number
    int Payslip::*integer = nullptr;      // the employee number
    Decimal Payslip::*number = nullptr;
    QString Payslip::*text = nullptr;
    QDate Payslip::*date = nullptr;
};

// Every field of `pvl` in the order of the table.
std::span<const PayslipField> payslip_fields();
// The field of a column name, or nullptr.
const PayslipField* payslip_field(QStringView name);

// The texts as the table keeps them: cut to their width, without trailing blanks.
void keep_texts_as_stored(Payslip& p);

// The sum of the 26 gross components: what `zakld` holds after a calculation.
Decimal gross_components(const Payslip& p);

} // namespace kiv::calculation
