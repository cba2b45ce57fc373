// The two notice screens over the one notice row per employee (`nepo`): the sickness-insurance
// notices `pnemocpoj_hlaseni` ("Nemocenské pojištění-hlášení změn") and the notice of the start
// of employment `onz` ("Oznámení o nástupu do zaměstnání"). Both walk the employee master in
// its stored order and show the current employee's notice; they fill it (one or all), edit it,
// find an employee by number, print the chosen notices and, from the employer page, write the
// notice file. The rules, the rights and the files are in social/core.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "platform/db/cursor.h"
#include "platform/db/result_set.h"
#include "social/core/nepo.h"

#include <QMap>

class QStackedWidget;

namespace kiv::common {
class AppContext;
}

namespace kiv::social::forms {

class NoticeScreen : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    enum class Kind { sickness, start_of_employment };

    NoticeScreen(Kind kind, common::AppContext& context, QWidget* parent = nullptr);
    ~NoticeScreen() override;

    Kind kind() const { return kind_; }
    bool editing() const { return editing_; }
    int current_cprac() const;
    bool on_employer_page() const;
    // The employer block as the employer page holds it (a local copy; nothing is stored).
    NoticeEmployer employer_block() const;

    void Cmdnapl_Click(); // "Naplnění"
    void Cmdnaplvse_Click(); // "Naplnění/všechno"
    void Cmdedit_Click();
    void Cmdsave_Click();
    void Cmdfind_Click();
    void Cmdprint_Click();
    void Cmdexport_Click(); // "Export": the employer page
    void Cmdxml_Click(); // "Export do xml"
    void Cmdzpet_Click(); // "Zpět"
    void go_to(int index); // a navigation move; stores the notice being edited first

    libs::cmd* Cmdnapl;
    libs::cmd* Cmdnaplvse;
    libs::cmd* Cmdexport;
    libs::cmd* Cmdxml;
    libs::cmd* Cmdzpet;
    libs::cmdfind* Cmdfind1;
    libs::cmdprint* Cmdprint1;
    libs::cmdedit* Cmdedit1;
    libs::cmdsave* Cmdsave1;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;
    libs::chk* Chkvyber; // "Výběr"
    QMap<QString, libs::txt*> boxes; // the notice's boxes by field
    QMap<QString, libs::txt*> master; // the employee master's boxes by field (read-only)
    QMap<QString, libs::txt*> block; // the employer page by value name (`ic`, `okr`, ...)
    libs::txt* Txtveta = nullptr; // "Věta číslo" of the start-of-employment file
    libs::cbo* Cboakce = nullptr; // "Seznam akcí"
    libs::cbo* Cbodruhvc = nullptr; // "Druh činnosti"
    libs::cbo* Cbospec = nullptr; // "Specifikace"

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_employee_page(QWidget* page);
    void build_employer_page(QWidget* page);
    libs::txt* add_box(QWidget* group, const QString& field, const QString& caption, bool notice);
    libs::cbo* add_list(QWidget* parent, const QString& title, const QString& field,
        const QList<std::pair<QString, QString>>& entries);
    void set_editing(bool on);
    void set_buttons();
    void show_notice();
    bool store_edit();
    void nastav();
    std::optional<QString> small_scale_answer();
    void reset_lists();

    Kind kind_;
    common::AppContext& context_;
    bool gloprkiv_ = false;
    db::ResultSet employees_;
    int index_ = -1;
    db::Cursor nepo_;
    bool editing_ = false;
    QStackedWidget* pages_ = nullptr;
    QList<libs::cbo*> lists_;
};

class pnemocpoj_hlaseni : public NoticeScreen
{
    Q_OBJECT
public:
    explicit pnemocpoj_hlaseni(common::AppContext& context, QWidget* parent = nullptr)
        : NoticeScreen(Kind::sickness, context, parent)
    {
    }
};

class onz : public NoticeScreen
{
    Q_OBJECT
public:
    explicit onz(common::AppContext& context, QWidget* parent = nullptr)
        : NoticeScreen(Kind::start_of_employment, context, parent)
    {
    }
};

// The openers of the menu: the month-13 guard first.
libs::BaseForm* open_pnemocpoj_hlaseni(common::AppContext& context);
libs::BaseForm* open_onz(common::AppContext& context);

} // namespace kiv::social::forms
