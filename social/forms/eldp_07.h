// The record screen `eldp_07` ("Evidenční list důchodového pojištění") of the 2007 form: the
// same records as the older screen, with what the 2007 form asks besides: the list of the kinds
// of record, the district social-security office (code and name), the country of the address
// and a small-scale employment flag for each period row, tested against the row's code when
// the clerk leaves the box, at "Uložit" and after a fill. No excluded periods and no employer's
// address. Its fills ask the flag of row 1 and the office code; its export asks the day's
// sequence number and writes the 2007 layout of `eldp.XML`; it prints on `teldpor_7` or
// `teldp_7`. The help label opens the form's help document from the help folder, the link
// label the administration's page of the forms.
#pragma once

#include "social/forms/record_screen.h"

#include <functional>

namespace kiv::social::forms {

class eldp_07 : public RecordScreen
{
    Q_OBJECT
public:
    explicit eldp_07(common::AppContext& context, QWidget* parent = nullptr);

    // How the help document and the web page are handed to the desktop; tests replace it.
    static std::function<bool(const QString&)> open_target;

    void Lblhelp_Click(); // the help document
    void Lblodkaz_Click(); // the administration's page

    libs::cbo* Cbotyp; // the kinds of record
    QMap<QString, libs::txt*> flags; // the small-scale flag box of rows "a", "b", "c"
    libs::lbl* Lblhelp;
    libs::lbl* Lblodkaz;

protected:
    void fill_one(int cprac, int year) override;
    void fill_every(int year, const FillProgress& progress) override;
    bool prepare_export() override;
    int write_file() override;
    bool accept(const QString& field, const kiv::db::Value& value) override;
    bool check_before_store() override;
    void after_store() override;
    void editing_changed(bool on) override;

private:
    libs::txt* flag_box(const QString& row, QWidget* parent);
    bool accept_flag(const QString& row, const QString& flag);
    bool accept_district_code(const QString& code);
    QString ask_small_scale();
    QString ask_district_code();
    void report(const QList<FlagRefusal>& refused);

    QString possz_; // the district office's name from the settings
    QString sqnr_; // the sequence number of the export
};

// Opens the screen (it has no month-13 guard: it opens in every period).
libs::BaseForm* open_eldp_07(common::AppContext& context);

} // namespace kiv::social::forms
