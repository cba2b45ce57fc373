/*
 * Runs the windows in which the clerk completes a liquidation: they take the daily base and, where
 * needed, days and hours, and pass them to the calculation. `start` stores the case and calls
 * `open_for`, which loads the bases and shows the window. Boxes write into members when they are
 * left, and the finishing button calculates from the state gathered so far. A text as the outcome
 * is a refusal and leaves the window open, while a result goes through `finished` to `on_finished`
 * and hides the window.
 */
#include "inputs/forms/liquidation_windows.h"

#include "common/message_port.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QTimer>

namespace kiv::inputs::forms {

using kiv::common::MessageIcon;
using kiv::db::FieldType;
using kiv::db::Value;

namespace {
const QString title = QStringLiteral("Hlášení");

// Makes a number box that reads its value anew at each `Refresh`, so a changed member shows only
// after that call. Without `write` the box is read-only and merely displays.
EntryBox* number_box(const char* name, QWidget* parent, std::function<Decimal()> read,
    std::function<void(Decimal)> write = {})
{
    auto* b = new EntryBox(FieldType::number, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->set_value_source([read] { return Value(read()); },
        [write](const Value& v) {
            // The box is given this wrapper even when `write` is empty, and calling an empty
            // `std::function` would throw.
            if (write)
                write(v.number());
        });
    if (!write)
        b->setReadOnly(true);
    return b;
}
} // namespace

// --- what the windows share ----------------------------------------------------------------------

LiquidationWindow::LiquidationWindow(
    const char* name, common::MessagePort& messages, QWidget* parent)
    : libs::frm(parent)
    , messages_(messages)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("Výpočet"));
    // A fixed border: nothing to resize, so no resize handle under its button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint);
    // Modal: nothing else of the program can be used until the liquidation is finished.
    setWindowModality(Qt::ApplicationModal);
    // Rows 0 and 1 belong to the two bases; the derived windows place their own widgets from row 2
    // on and also place `Cmddokoncit`, which is only created here.
    grid_ = new QGridLayout(this);
    Txtvymzak = number_box(
        "Txtvymzak", this, [this] { return base_; }, [this](Decimal d) { base_ = d; });
    Txtvymzold = number_box("Txtvymzold", this, [this] { return old_; });
    grid_->addWidget(new libs::lbl(QStringLiteral("Denní vyměřovací základ"), this), 0, 0);
    grid_->addWidget(Txtvymzak, 0, 1);
    grid_->addWidget(new libs::lbl(QStringLiteral("Starý denní vyměřovací základ"), this), 1, 0);
    grid_->addWidget(Txtvymzold, 1, 1);
    Cmddokoncit = new libs::cmd(QStringLiteral("Dokončit likvidaci"), this);
    Cmddokoncit->setObjectName(QStringLiteral("Cmddokoncit"));
    hide();
}

void LiquidationWindow::open_for(const AbsenceEmployee& employee)
{
    // The members are set before the refresh because the boxes read from them. This also replaces
    // a base typed for the previous employee.
    base_ = employee.prudnpz;
    old_ = employee.vymzold;
    Txtvymzak->Refresh();
    Txtvymzold->Refresh();
    // The notice does not stop the window from opening, so the clerk can still type the base.
    if (const auto notice = missing_daily_base_notice(base_))
        messages_.message(*notice, title, MessageIcon::information);
    show();
    raise();
    Txtvymzak->setFocus(Qt::OtherFocusReason);
}

void LiquidationWindow::refused(const QString& text, QWidget* back_to)
{
    messages_.message(text, title, MessageIcon::stop);
    // The refusal arises while the focus is moving to another widget. The zero timer returns it
    // once the event loop runs again, after that move is done, and is dropped if the box has been
    // destroyed meanwhile.
    if (back_to)
        QTimer::singleShot(0, back_to, [back_to] { back_to->setFocus(Qt::OtherFocusReason); });
}

void LiquidationWindow::finished(const LiquidationResult& result)
{
    // The receiver gets the result while the window is still shown; hiding follows when it
    // returns.
    if (on_finished)
        on_finished(result);
    may_close_ = true;
    hide();
    may_close_ = false;
}

// Close requests from the keyboard or the system, such as Alt+F4, arrive here too.
void LiquidationWindow::closeEvent(QCloseEvent* event)
{
    // Only "Dokončit likvidaci" closes the window.
    if (may_close_)
        event->accept();
    else
        event->ignore();
}

// --- sickness and injury ---------------------------------------------------------------------

nizavys1::nizavys1(common::MessagePort& messages, QWidget* parent)
    : LiquidationWindow("nizavys1", messages, parent)
{
    const QString captions[3] = { QStringLiteral("Počet dní s nízkým tarifem"),
        QStringLiteral("Počet dní s nižším tarifem"),
        QStringLiteral("Počet dní s vyšším tarifem") };
    grid_->addWidget(new libs::lbl(QStringLiteral("Hod."), this), 2, 2);
    grid_->addWidget(new libs::lbl(QStringLiteral("Kč"), this), 2, 3);
    for (int b = 0; b < 3; ++b) {
        const QByteArray n = QByteArray::number(b + 1);
        // The box shows what `work_` holds but writes to `days_`, so a typed number is only a
        // candidate. If `work_` holds 0 and the clerk types 5, `days_[b]` becomes 5, the box
        // refreshes to 0, and then `Left` offers the 5 to `leave_days`. After a refusal the box
        // therefore shows the old number again. The object names count from 1, the bands from 0.
        Txtdays[b] = number_box(("Txtdays" + n).constData(), this,
            [this, b] { return work_ ? work_->days(b) : Decimal(); },
            [this, b](Decimal d) { days_[b] = d; });
        Txthours[b] = number_box(("Txthours" + n).constData(), this,
            [this, b] { return work_ ? work_->hours(b) : Decimal(); },
            [this, b](Decimal h) { hours_[b] = h; });
        Txtkc[b] = number_box(("Txtkc" + n).constData(), this,
            [this, b] { return work_ ? work_->amount(b) : Decimal(); });
        grid_->addWidget(new libs::lbl(captions[b], this), b + 3, 0);
        grid_->addWidget(Txtdays[b], b + 3, 1);
        grid_->addWidget(Txthours[b], b + 3, 2);
        grid_->addWidget(Txtkc[b], b + 3, 3);
        connect(Txtdays[b], &EntryBox::Left, this, [this, b] {
            if (!work_)
                return;
            if (const auto refusal = work_->leave_days(b, days_[b])) {
                refused(*refusal, Txtdays[b]);
                return;
            }
            // Both boxes are read again from `work_`, as it decides what the accepted days and
            // their hours are. The amount is not refreshed until `apply` runs, for instance when
            // the hours box is left.
            Txtdays[b]->Refresh();
            Txthours[b]->Refresh();
        });
        connect(Txthours[b], &EntryBox::Left, this, [this, b] {
            if (!work_)
                return;
            // Only the first band can bring this warning, and the hours are taken all the same.
            if (b == 0 && quarter_warning_due(start_, period_month_, today_))
                messages_.message(quarter_warning_text, title, MessageIcon::stop);
            work_->leave_hours(b, hours_[b]);
            apply();
        });
    }
    connect(Txtvymzak, &EntryBox::Left, this, [this] {
        if (!work_)
            return;
        // The amounts come from `work_`, not from `base_`, so the new base has to be passed on
        // before `apply` shows them.
        work_->set_base(base_);
        apply();
    });
    grid_->addWidget(Cmddokoncit, 6, 3);
    connect(Cmddokoncit, &QPushButton::clicked, this, [this] {
        if (!work_)
            return;
        const auto r = work_->finish();
        if (const QString* refusal = std::get_if<QString>(&r)) {
            messages_.message(*refusal, title, MessageIcon::information);
            return;
        }
        finished(std::get<LiquidationResult>(r));
    });
}

void nizavys1::start(const Absence& absence, const AbsenceEmployee& employee,
    const AbsenceSettings& settings, QDate today)
{
    // Replaces the work of an earlier case. Until the first `start` there is none, which is why
    // the handlers test `work_`.
    work_.emplace(absence, employee, settings);
    work_->activate();
    days_ = {};
    hours_ = {};
    today_ = today;
    start_ = absence.datod;
    period_month_ = settings.vo.toInt();
    setWindowTitle(work_->caption());
    open_for(employee);
    // Must follow `open_for`, which loads `base_` from the employee; earlier it would pass on the
    // previous case's base. `apply` comes last, so the bands and amounts reflect the new one.
    work_->set_base(base_);
    apply();
}

void nizavys1::apply()
{
    for (int b = 0; b < 3; ++b) {
        // Asked again for all three bands, as a change in one may affect the others. A closed band
        // is read-only, and a read-only `EntryBox` neither writes its value nor emits `Left`.
        const bool open = work_ && work_->band_open(b);
        Txtdays[b]->setReadOnly(!open);
        Txthours[b]->setReadOnly(!open);
        Txtdays[b]->Refresh();
        Txthours[b]->Refresh();
        Txtkc[b]->Refresh();
    }
}

// --- care ------------------------------------------------------------------------------------

form_jina::form_jina(common::MessagePort& messages, QWidget* parent)
    : LiquidationWindow("form_jina", messages, parent)
{
    Txtdays = number_box(
        "Txtdays", this, [this] { return in_.days; }, [this](Decimal d) { in_.days = d; });
    Txthours = number_box(
        "Txthours", this, [this] { return in_.hours; }, [this](Decimal h) { in_.hours = h; });
    grid_->addWidget(new libs::lbl(QStringLiteral("Počet proplácených dnů"), this), 2, 0);
    grid_->addWidget(Txtdays, 2, 1);
    grid_->addWidget(new libs::lbl(QStringLiteral("Hodin"), this), 3, 0);
    grid_->addWidget(Txthours, 3, 1);
    grid_->addWidget(Cmddokoncit, 4, 1);
    // Leaving the days box sets the hours anew from the days and `denuvaz`, even if the days are
    // unchanged. Hours typed by hand therefore count only when entered after the days.
    connect(Txtdays, &EntryBox::Left, this, [this] {
        in_.hours = proposed_hours(in_.days, employee_.denuvaz);
        Txthours->Refresh();
    });
    connect(Cmddokoncit, &QPushButton::clicked, this, [this] {
        // The base lives in the shared part of the window, so it is copied into the input just
        // before the calculation.
        in_.base = base_;
        const auto r = care_liquidation(in_, employee_, settings_);
        if (const QString* refusal = std::get_if<QString>(&r)) {
            messages_.message(*refusal, title, MessageIcon::information);
            return;
        }
        finished(std::get<LiquidationResult>(r));
    });
}

void form_jina::start(const AbsenceEmployee& employee, const AbsenceSettings& settings)
{
    // Copies are kept because the button's handler uses them after `start` has returned. Clearing
    // `in_` before the refresh keeps the last case's days and hours out of the boxes.
    employee_ = employee;
    settings_ = settings;
    in_ = {};
    Txtdays->Refresh();
    Txthours->Refresh();
    open_for(employee);
}

// --- maternity -------------------------------------------------------------------------------

form_jina2::form_jina2(common::MessagePort& messages, QWidget* parent)
    : LiquidationWindow("form_jina2", messages, parent)
{
    grid_->addWidget(Cmddokoncit, 2, 1);
    connect(Cmddokoncit, &QPushButton::clicked, this, [this] {
        // The base is the only value entered here; the rest comes from the copies stored by
        // `start`.
        const auto r = maternity_liquidation(base_, absence_, employee_, settings_);
        if (const QString* refusal = std::get_if<QString>(&r)) {
            messages_.message(*refusal, title, MessageIcon::information);
            return;
        }
        finished(std::get<LiquidationResult>(r));
    });
}

void form_jina2::start(
    const Absence& absence, const AbsenceEmployee& employee, const AbsenceSettings& settings)
{
    absence_ = absence;
    employee_ = employee;
    settings_ = settings;
    open_for(employee);
}

} // namespace kiv::inputs::forms
