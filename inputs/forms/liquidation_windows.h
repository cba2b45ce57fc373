// The three benefit windows of the absence liquidation, captioned "Výpočet": `nizavys1` for
// sickness and injury (three bands of days), `form_jina` for care and `form_jina2` for maternity.
// Each is modal while it is shown, so its result can only go to the absence for which
// "Likvidace" was pressed; it closes only through "Dokončit likvidaci" once its liquidation is
// finished, and hands the result to the absence form, which writes and stores it. The rules and
// texts are in inputs/core/liquidation.h.
#pragma once

#include "inputs/core/liquidation.h"
#include "inputs/forms/entry_box.h"
#include "libs/forms.h"

#include <QGridLayout>
#include <functional>
#include <optional>

namespace kiv::common {
class MessagePort;
}

namespace kiv::inputs::forms {

// What the three windows share: the daily base (editable) and the old one, the finishing
// button, the messages, and the result handed on.
class LiquidationWindow : public libs::frm
{
    Q_OBJECT
public:
    LiquidationWindow(const char* name, common::MessagePort& messages, QWidget* parent);
    EntryBox* Txtvymzak; // "Denní vyměřovací základ"
    EntryBox* Txtvymzold; // "Starý denní vyměřovací základ"
    libs::cmd* Cmddokoncit; // "Dokončit likvidaci"
    // Called with the result when the liquidation is finished; the window then hides.
    std::function<void(const LiquidationResult&)> on_finished;
    Decimal base() const { return base_; }

protected:
    void open_for(const AbsenceEmployee& employee);
    void refused(const QString& text, QWidget* back_to);
    void finished(const LiquidationResult& result);
    void closeEvent(QCloseEvent* event) override;
    QGridLayout* grid_;
    common::MessagePort& messages_;
    Decimal base_, old_;
    bool may_close_ = false;
};

class nizavys1 : public LiquidationWindow
{
    Q_OBJECT
public:
    nizavys1(common::MessagePort& messages, QWidget* parent);
    // `today`: the computer's date, for the warning on the decisive quarter.
    void start(const Absence& absence, const AbsenceEmployee& employee,
        const AbsenceSettings& settings, QDate today);
    const std::optional<SicknessLiquidation>& work() const { return work_; }
    std::array<EntryBox*, 3> Txtdays {};
    std::array<EntryBox*, 3> Txthours {};
    std::array<EntryBox*, 3> Txtkc {};

private:
    void apply();
    std::optional<SicknessLiquidation> work_;
    std::array<Decimal, 3> hours_ {};
    std::array<Decimal, 3> days_ {};
    QDate today_;
    QDate start_;
    int period_month_ = 0;
};

class form_jina : public LiquidationWindow
{
    Q_OBJECT
public:
    form_jina(common::MessagePort& messages, QWidget* parent);
    void start(const AbsenceEmployee& employee, const AbsenceSettings& settings);
    EntryBox* Txtdays; // "Počet proplácených dnů"
    EntryBox* Txthours; // "Hodin"

private:
    CareInput in_;
    AbsenceEmployee employee_;
    AbsenceSettings settings_;
};

class form_jina2 : public LiquidationWindow
{
    Q_OBJECT
public:
    form_jina2(common::MessagePort& messages, QWidget* parent);
    void start(
        const Absence& absence, const AbsenceEmployee& employee, const AbsenceSettings& settings);

private:
    Absence absence_;
    AbsenceEmployee employee_;
    AbsenceSettings settings_;
};

} // namespace kiv::inputs::forms
