/*
 * Builds the widgets of pages 2 to 5 of the calculation screen and leaves the data to their owner.
 * PayslipItems lays out the payslip items and pulls their values through callbacks, handing
 * corrections to a writer; the review page and the payslip page both wrap it. The owner sets the
 * source and the writer first, then calls apply() to open boxes for correction and refresh() to
 * show values. SupplementsPage is one class for two pages, with its shape fixed by the constructor
 * flag.
 */
#include "calculation/forms/pvypocet_pages.h"

#include "calculation/forms/screen_widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace kiv::calculation::forms {

using kiv::db::FieldType;
using kiv::db::Value;

namespace {

// A box of a payslip item: empty while there is no payslip to show.
class ItemBox : public EntryBox
{
public:
    ItemBox(QWidget* parent, std::function<bool()> shown)
        : EntryBox(FieldType::number, parent)
        , shown_(std::move(shown))
    {
    }
    // Without a shown_ function the box behaves as a plain EntryBox. With one that returns false
    // it is emptied, so a missing payslip is not mistaken for an amount of zero.
    void Refresh() override
    {
        if (shown_ && !shown_())
            clear();
        else
            EntryBox::Refresh();
    }

private:
    std::function<bool()> shown_;
};

EntryBox* amount_box(const QString& name, QWidget* parent, std::function<bool()> shown = {})
{
    auto* b = new ItemBox(parent, std::move(shown));
    b->setObjectName(name);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->set_number_room(7, 2);
    return b;
}

} // namespace

// --- the items of a payslip --------------------------------------------------------------------

PayslipItems::PayslipItems(bool with_fvzp, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    // The lambdas and items_ below keep pointers to elements of this list, so it must outlive the
    // widget and must not be changed. Without with_fvzp the last element is left out, so the order
    // of the list matters.
    const QList<ReviewItem>& all = review_items();
    const int count = with_fvzp ? int(all.size()) : int(all.size()) - 1;
    // Rounds up to fill three blocks column by column. With 10 items, rows is (10 + 2) / 3 = 4,
    // and item 9 lands in row 1 of grid column 6. Each block takes three grid columns: caption,
    // boxes and a gap.
    const int rows = (count + 2) / 3;
    for (int i = 0; i < count; ++i) {
        const ReviewItem& item = all[i];
        const int row = i % rows;
        const int col = (i / rows) * 3;
        auto* caption = new libs::lbl(item.caption, this);
        caption->setToolTip(item.tooltip);
        grid->addWidget(caption, row, col);
        if (item.fields.isEmpty())
            continue;
        QList<EntryBox*> boxes;
        const int box_count = item.two_boxes ? 2 : 1;
        auto* holder = new QHBoxLayout;
        for (int b = 0; b < box_count; ++b) {
            // An item with two boxes shows fields 0 and 1 separately and so needs at least two
            // fields. Another item has one box named after its first field, even when it shows the
            // sum of several.
            const QString name = QStringLiteral("Txt") + item.fields[item.two_boxes ? b : 0];
            EntryBox* box
                = amount_box(name, this, [this] { return payslip_ && payslip_() != nullptr; });
            box->setToolTip(item.tooltip);
            box->setReadOnly(true);
            box->set_value_source([this, &item, b] { return Value(value_of(item, b)); },
                [this, &item](const Value& v) {
                    if (write_ && item.fields.size() == 1)
                        write_(item.fields.first(), v.number());
                });
            if (item.fields.size() == 1)
                connect(
                    box, &EntryBox::Left, this, [this, &item] { emit left(item.fields.first()); });
            holder->addWidget(box);
            boxes.append(box);
            // Only a box that stands for a single field can be found by field name. The box of a
            // sum is left out, since its value belongs to no one field.
            if (item.fields.size() == 1 || item.two_boxes)
                boxes_.insert(item.fields[item.two_boxes ? b : 0], box);
        }
        grid->addLayout(holder, row, col + 1);
        items_.append({ &item, boxes });
    }
    for (int c = 0; c < 3; ++c)
        grid->setColumnMinimumWidth(c * 3 + 2, 12);
    // The items a clerk may correct stand out from those shown only.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: palette(window); }"));
}

// Gives zero when there is no source or no payslip; the boxes use the same test to stay empty. A
// missing run state is replaced by a default one. An item of three fields with 100, 20 and 5 in
// one box yields 125.
Decimal PayslipItems::value_of(const ReviewItem& item, int box) const
{
    const Payslip* p = payslip_ ? payslip_() : nullptr;
    if (!p)
        return {};
    static const RunState none;
    const RunState& state = state_ && state_() ? *state_() : none;
    if (item.two_boxes)
        return review_value(*p, state, item.fields[box]);
    Decimal sum;
    for (const QString& f : item.fields)
        sum += review_value(*p, state, f);
    return sum;
}

void PayslipItems::set_source(
    std::function<const Payslip*()> payslip, std::function<const RunState*()> state)
{
    payslip_ = std::move(payslip);
    state_ = std::move(state);
}

void PayslipItems::set_writer(std::function<bool(const QString&, Decimal)> write)
{
    write_ = std::move(write);
}

// A box opens only if a writer is set, the item has exactly one field and the caller allows it. A
// sum can't be corrected, as the amount could not be split back into its fields. The writer is
// tested at this moment, so set_writer() has to come before.
void PayslipItems::apply(const std::function<bool(const ReviewItem&)>& editable)
{
    for (const auto& [item, boxes] : items_)
        for (EntryBox* b : boxes) {
            const bool read_only = !write_ || item->fields.size() != 1 || !editable(*item);
            if (b->isReadOnly() == read_only)
                continue;
            b->setReadOnly(read_only);
            // The style follows the read-only switch only when polished again.
            b->style()->unpolish(b);
            b->style()->polish(b);
        }
}

void PayslipItems::refresh()
{
    for (const auto& [item, boxes] : items_)
        for (EntryBox* b : boxes)
            b->Refresh();
}

// --- page 4 --------------------------------------------------------------------------------------

ReviewPage::ReviewPage(QWidget* parent)
    : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    Lbnazev = new libs::lbl(this);
    Lbnazev->setObjectName(QStringLiteral("Lbnazev"));
    l->addWidget(Lbnazev);
    items = new PayslipItems(true, this);
    l->addWidget(items, 1);
    auto* tools = new QHBoxLayout;
    Cmd2 = named_button(QStringLiteral("Opravit"), "Cmd2", this);
    Cmd4 = named_button(QStringLiteral("Opravit"), "Cmd4", this);
    Cmd5 = named_button(QStringLiteral("Opravit"), "Cmd5", this);
    Lbl56 = named_button(QStringLiteral("Přenes"), "Lbl56", this,
        QStringLiteral("Přenese daňový základ do položky Základ daň  § 36"));
    Lbl57 = named_button(
        QStringLiteral("% daň §36"), "Lbl57", this, QStringLiteral("Zadání % pro zvláštní daň "));
    Cmd_exekuce = named_button(QStringLiteral("Exekuce"), "Cmd_exekuce", this);
    // Captioned by what it does, so it is not taken for a second "OK" of the review.
    Cmd1 = named_button(QStringLiteral("Naplnit Daň rok"), "Cmd1", this,
        QStringLiteral("Naplní položku Daň rok"));
    Cmd3 = named_button(QStringLiteral("OK"), "Cmdreviewok", this);
    tools->addWidget(new libs::lbl(QStringLiteral("Opravy:"), this));
    for (libs::cmd* b : { Cmd2, Cmd4, Cmd5 })
        tools->addWidget(b);
    tools->addSpacing(12);
    for (libs::cmd* b : { Lbl56, Lbl57, Cmd_exekuce, Cmd1 })
        tools->addWidget(b);
    tools->addStretch(1);
    tools->addWidget(Cmd3);
    l->addLayout(tools);
}

// Group 1 gives Cmd2, group 2 gives Cmd4, and any other number falls through to Cmd5.
libs::cmd* ReviewPage::group_button(int group) const
{
    return group == 1 ? Cmd2 : group == 2 ? Cmd4 : Cmd5;
}

// --- page 5 --------------------------------------------------------------------------------------

PayslipPage::PayslipPage(QWidget* parent)
    : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    Lbnazev = new libs::lbl(this);
    Lbnazev->setObjectName(QStringLiteral("Lbnazev"));
    l->addWidget(Lbnazev);
    items = new PayslipItems(false, this);
    l->addWidget(items, 1);
    Cmd3 = named_button(QStringLiteral("OK"), "Cmd3", this);
    l->addWidget(Cmd3, 0, Qt::AlignRight);
}

// --- pages 2 and 3 -------------------------------------------------------------------------------

SupplementsPage::SupplementsPage(bool concurrent, QWidget* parent)
    : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->addWidget(new libs::lbl(QStringLiteral("Příplatky"), this));
    auto* grid = new QGridLayout;
    int r = 0;
    if (!concurrent)
        grid->addWidget(new libs::lbl(QStringLiteral("Hodiny"), this), r, 1);
    grid->addWidget(new libs::lbl(QStringLiteral("Částka"), this), r, 2);
    ++r;
    for (int n = 0; n < 7; ++n, ++r) {
        names[n] = new libs::lbl(this);
        names[n]->setObjectName(QStringLiteral("Lbltext%1").arg(n + 1));
        grid->addWidget(names[n], r, 0);
        // The page of a concurrent part has no boxes for hours, so refresh() must test those
        // pointers for null, while the amounts exist on both pages.
        if (!concurrent) {
            hours[n] = amount_box(QStringLiteral("Txth%1").arg(n + 1), this);
            grid->addWidget(hours[n], r, 1);
        }
        amounts[n] = amount_box(QStringLiteral("Txtpriplatek%1").arg(n + 1), this);
        grid->addWidget(amounts[n], r, 2);
    }
    const QList<std::pair<const char*, const char16_t*>> rows =
        concurrent ? QList<std::pair<const char*, const char16_t*>> {
                         {"prpausal", u"Paušál"},
                         {"cestnah", u"Cestovní náhrada"},
                         {"odfv", u"Odměny z fondu vedoucího"},
                         {"odjub", u"Odměny jubilea"},
                         {"odost", u"Odměny ostatní"},
                         {"premielz", u"Premie letní, zimní,13 a 14 plat"},
                         {"spzaklad", u"SP základ"},
                         {"zpzaklad", u"ZP základ"},
                         {"sppojist", u"Pojistné sociální"},
                         {"zppojist", u"Pojistné zdravotní"},
                         {"danzakl", u"Hrubý příjem"},
                     }
                   : QList<std::pair<const char*, const char16_t*>> {
                         {"prpausal", u"Paušál"},
                         {"natural", u"Naturální plnění"},
                         {"cestnah", u"Cestovní náhrada"},
                     };
    // The long list of a concurrent part stands beside the supplements, so the page fits a
    // screen of 768 rows; the Tab key still goes down the supplements first.
    int column = 0;
    // After the loop r is 8, so the three rows of the main page continue below the supplements at
    // rows 8 to 10 in columns 0 and 2. For a concurrent part they restart at row 1 with captions
    // in column 3 and boxes in column 5. The boxes are created after the supplements, which gives
    // the Tab order.
    if (concurrent) {
        r = 1;
        column = 3;
    }
    for (const auto& [field, caption] : rows) {
        grid->addWidget(new libs::lbl(QString::fromUtf16(caption), this), r, column);
        EntryBox* b = amount_box(QStringLiteral("Txt") + QLatin1String(field), this);
        grid->addWidget(b, r, column + 2);
        // The field name is the key by which a box can be reached from outside, so it must match
        // the name in the list above exactly.
        others.insert(QString::fromLatin1(field), b);
        ++r;
    }
    // The boxes keep their width; the rest of the page stays free.
    grid->setColumnStretch(column + 3, 1);
    l->addLayout(grid);
    l->addStretch(1);
    Cmdok = named_button(QStringLiteral("OK"), concurrent ? "Cmdpage3ok" : "Cmdpage2ok", this);
    l->addWidget(Cmdok, 0, Qt::AlignRight);
}

void SupplementsPage::set_names(const std::array<QString, 7>& texts)
{
    for (std::size_t n = 0; n < texts.size(); ++n)
        names[n]->setText(texts[n].trimmed());
}

void SupplementsPage::refresh()
{
    for (EntryBox* b : hours)
        if (b)
            b->Refresh();
    for (EntryBox* b : amounts)
        b->Refresh();
    for (EntryBox* b : others)
        b->Refresh();
}

} // namespace kiv::calculation::forms
