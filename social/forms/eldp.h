// The record screen `eldp` ("Evidenční list důchodového pojištění") of the older form: one
// employee's pension-insurance record at a time, laid out as the sections of the printed form
// with the excluded periods and the employer's address. With the payroll right the clerk fills
// the shown record or all of them (for the year chosen beside the buttons), edits and saves
// it, prints the marked records on the pre-printed form or on plain paper and writes the record
// file `eldp.XML` in the older layout. What it shares with the 2007 screen is in
// record_screen.h; the rules are in social/core (eldp_record.h, reldp.h, eldp_file.h).
#pragma once

#include "social/forms/record_screen.h"

namespace kiv::social::forms {

class eldp : public RecordScreen
{
    Q_OBJECT
public:
    explicit eldp(common::AppContext& context, QWidget* parent = nullptr);

protected:
    void fill_one(int cprac, int year) override;
    void fill_every(int year, const FillProgress& progress) override;
    int write_file() override;

private:
    QWidget* build_excluded();
};

// Opens the screen (it has no month-13 guard: it opens in every period).
libs::BaseForm* open_eldp(common::AppContext& context);

} // namespace kiv::social::forms
