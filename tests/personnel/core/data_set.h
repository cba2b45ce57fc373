// A payroll database on a temporary folder with the personnel tables declared, and a code-list
// database with the cost centres; each session() stands for one PC.
#pragma once

#include "personnel/core/personnel_tables.h"
#include "platform/db/session.h"

#include <QTemporaryDir>

struct PersonnelDataSet
{
    QTemporaryDir dir;
    kiv::db::Catalog catalog;

    explicit PersonnelDataSet(void (*more)(kiv::db::ContainerDecl&) = nullptr)
    {
        kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
        kiv::personnel::add_personnel_tables(kiv);
        if (more)
            more(kiv);
        catalog.add(kiv);
        kiv::db::ContainerDecl cis(QStringLiteral("cis"), 1);
        kiv::personnel::add_personnel_code_lists(cis);
        catalog.add(cis);
    }
    kiv::db::Session session(const QString& computer = QStringLiteral("PC1"))
    {
        kiv::db::SessionOptions o;
        o.catalog = &catalog;
        o.computer = computer;
        o.lock_retries = 0;
        o.lock_retry_delay_ms = 1;
        o.busy_timeout_ms = 200;
        o.create_data_set = true;
        return kiv::db::Session(
            kiv::db::Location::data_set(dir.filePath("kiv.db"), dir.filePath("cis.db")), o);
    }
};
