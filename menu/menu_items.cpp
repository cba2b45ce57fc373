/*
 * Holds the menu and launcher contents as constant lists and fills the registry from them. Small
 * helper functions build the items, build_pads() puts them together, and hlavni_pads() and
 * kivsef_buttons() hand out lists built once. add_menu_entries() walks both lists and registers a
 * placeholder for each name the registry lacks, so that a name used here is known to it.
 */
#include "menu/menu_items.h"

#include "menu/form_registry.h"

namespace kiv::menu {

namespace {

// Makes an item that runs a registry entry. The argument stays empty, so an item that needs one
// has it set afterwards, as the absences item does.
MenuItem item(const QString& caption, const QString& action, const QString& key_text = {},
    const QKeySequence& key = {})
{
    // The values follow the order of MenuItem's fields: caption, action, argument, key text, key,
    // items. Changing the order of the fields means changing this line and submenu() too, and the
    // compiler may not notice, since a QString also converts to a QVariant.
    return MenuItem { caption, action, {}, key_text, key, {} };
}

// Sets the shown text and the working key together: Qt::Key_X with "X" shows "ALT+X" and answers
// to Alt+X. Key and letter are separate parameters, and nothing checks that they agree.
MenuItem alt(const QString& caption, const QString& action, Qt::Key key, const char* letter)
{
    return item(caption, action, QStringLiteral("ALT+") + QLatin1String(letter),
        QKeySequence(Qt::ALT | key));
}

MenuItem separator()
{
    // The empty caption is what makes it a separator. Its empty action also keeps add_entries()
    // from registering it.
    return MenuItem {};
}

// The list must not be empty: is_submenu() looks only at the items, so without them the result
// would be taken for an ordinary item with no entry name. The action stays empty because opening a
// sub-menu runs nothing.
MenuItem submenu(const QString& caption, QList<MenuItem> items)
{
    return MenuItem { caption, {}, {}, {}, {}, std::move(items) };
}

// The absence form starts on this employee.
constexpr int first_employee = 1;

QList<MenuPad> build_pads()
{
    MenuItem absences = item(QStringLiteral("Evidence nepřítomnosti"), QStringLiteral("pnemoc"));
    // The opener receives a QVariant holding the integer 1. The launcher's button for "pnemoc"
    // uses the same constant, so both ways open the form alike.
    absences.argument = first_employee;
    // The number after each pad's caption is the position of its Alt letter, counted from 0. The
    // pads thus take S, P, Y, T, L, E and N, and the items take X, M, V, Z, A, C, D, O and I. A
    // new Alt key must avoid both groups, because Qt treats a key claimed twice as ambiguous and
    // triggers neither entry directly.
    return {
        { QStringLiteral("Soubor"), 0,
            {
                item(QStringLiteral("kalkulačka"), QStringLiteral("KALKULACKA"),
                    QStringLiteral("CTRL+K")),
                separator(),
                alt(QStringLiteral("konec"), QStringLiteral("END_APP"), Qt::Key_X, "X"),
            } },
        { QStringLiteral("Personalistika"), 0,
            {
                submenu(QStringLiteral("Personalistika"),
                    {
                        alt(QStringLiteral("Vložení a oprava údajů"), QStringLiteral("personal"),
                            Qt::Key_M, "M"),
                        alt(QStringLiteral("Vyřazení zaměstnance ze stavu"),
                            QStringLiteral("personal1"), Qt::Key_V, "V"),
                        alt(QStringLiteral("Zpětné zařazení do stavu"), QStringLiteral("personal2"),
                            Qt::Key_Z, "Z"),
                        alt(QStringLiteral("Změna čísla zaměstnance"), QStringLiteral("chpersonal"),
                            Qt::Key_A, "A"),
                    }),
                separator(),
                alt(QStringLiteral("Číselník středisek"), QStringLiteral("strd"), Qt::Key_C, "C"),
            } },
        // Alt+M belongs to "Vložení a oprava údajů", Alt+Z and Alt+D to items too.
        { QStringLiteral("Mzdy"), 3,
            {
                item(QStringLiteral("Zálohy"), QStringLiteral("zalohy")),
                item(QStringLiteral("Trvalé srážky"), QStringLiteral("trv_srazky")),
                absences,
                item(QStringLiteral("Počítání složek mzdy"), QStringLiteral("pvypocet")),
                item(QStringLiteral("Mzdové údaje"), QStringLiteral("mzudaje")),
                item(QStringLiteral("Ukončení výplatního období"), QStringLiteral("muzaverka")),
                item(QStringLiteral("Dělení mezd"), QStringLiteral("pdeleni")),
                separator(),
                submenu(QStringLiteral("Další funkce"),
                    {
                        item(QStringLiteral("Stálé platby"), QStringLiteral("stalplatby")),
                        item(QStringLiteral("Roční uzávěrka"), QStringLiteral("ruzaverka")),
                        item(QStringLiteral("Kalendář"), QStringLiteral("mkalendar")),
                        item(QStringLiteral("Konfigurace"), QStringLiteral("konfigurace")),
                        item(QStringLiteral("Účetní osnova"), QStringLiteral("p_uce")),
                    }),
                separator(),
                item(QStringLiteral("Mzdové listy sumář"), QStringLiteral("mzlist_sumar")),
                item(QStringLiteral("Mzdy archív"), QStringLiteral("oldpvypocet")),
                separator(),
                submenu(QStringLiteral("Nepravidelné agendy"),
                    {
                        item(QStringLiteral("Nemocenské pojištění-hlášení"),
                            QStringLiteral("pnemocpoj_hlaseni")),
                        item(QStringLiteral("Oznámení o nástupu do zaměstnání"),
                            QStringLiteral("onz")),
                        item(QStringLiteral("Správa dat ELDP"), QStringLiteral("eldp")),
                        item(QStringLiteral("Správa dat ELDP 2007"), QStringLiteral("eldp_07")),
                        item(QStringLiteral("Podíly na HV"), QStringLiteral("podilhv")),
                        item(QStringLiteral("Roční zúčtování daně"),
                            QStringLiteral("rocni_zuctovani")),
                    }),
                separator(),
                item(QStringLiteral("Číselník zdravotních pojišťoven"), QStringLiteral("zdrpoj")),
            } },
        { QStringLiteral("Tiskové sestavy"), 0,
            {
                item(QStringLiteral("Základní sestavy"), QStringLiteral("t_mzdy")),
                item(QStringLiteral("Tisk dle typu poměru"), QStringLiteral("t_mzostatni")),
                item(QStringLiteral("Tusk účtování DP,DČ"), QStringLiteral("t_uctovani")),
                item(QStringLiteral("Potvrzení o příjmu"), QStringLiteral("potvr_prijem")),
                item(QStringLiteral("Zápočtový list"), QStringLiteral("zapoctovy_list")),
                separator(),
                submenu(QStringLiteral("Tiskové sestavy personalistika"),
                    {
                        item(QStringLiteral("Pracovník"), QStringLiteral("t_personal")),
                        item(QStringLiteral("Středisko"), QStringLiteral("t_personal_strd")),
                        item(QStringLiteral("Životní jubilea"),
                            QStringLiteral("t_personal_jubilea")),
                        item(QStringLiteral("Pracovní jubilea"),
                            QStringLiteral("t_personal_pjubilea")),
                        item(QStringLiteral("Svátky"), QStringLiteral("t_personal_svatek")),
                        item(QStringLiteral("Vyřazení zaměstnanci"),
                            QStringLiteral("t_personal_vyrazeni")),
                        item(QStringLiteral("Seznam zaměstnanců"),
                            QStringLiteral("t_personal_seznam")),
                        item(QStringLiteral("Evidenční počty"),
                            QStringLiteral("t_personal_evpocet")),
                    }),
                item(QStringLiteral("Tiskové sestavy Roční zúčtování daně"),
                    QStringLiteral("t_rocni_zuctovani")),
                separator(),
                item(QStringLiteral("EDITOR SESTAV"), QStringLiteral("editor_sestav")),
            } },
        // Alt+P belongs to "Personalistika", Alt+S to "Soubor": no letter serves two entries.
        { QStringLiteral("Platby"), 1,
            {
                item(QStringLiteral("Sporožiro"), QStringLiteral("psporoziro")),
                item(QStringLiteral("Export do poštovního programu"), QStringLiteral("pposta")),
                item(QStringLiteral("Export do převodního příkazu"), QStringLiteral("pprprikaz")),
            } },
        { QStringLiteral("servis"), 1,
            {
                alt(QStringLiteral("Archivace dat"), QStringLiteral("pzaloha"), Qt::Key_D, "D"),
                alt(QStringLiteral("Obnova dat z archívu"), QStringLiteral("pobnova"), Qt::Key_O,
                    "O"),
                item(QStringLiteral("Indexace dat"), QStringLiteral("index_data")),
                separator(),
                alt(QStringLiteral("ISPV-konfigurace"), QStringLiteral("isp_konfigurace"),
                    Qt::Key_I, "I"),
                separator(),
                item(QStringLiteral("Uživatelské přístupy"), QStringLiteral("fuser")),
                separator(),
                item(QStringLiteral("Kalendář na rok"), QStringLiteral("p_novyrok")),
            } },
        // Alt+I belongs to "ISPV-konfigurace".
        { QStringLiteral("Info"), 1,
            {
                item(QStringLiteral("Nápověda - doc"), QStringLiteral("napoveda")),
                item(QStringLiteral("Nápověda -www"), QStringLiteral("napoveda_www")),
                item(QStringLiteral("Info o nové verzi"), QStringLiteral("info_panel")),
                separator(),
                item(QStringLiteral("O firmě"), QStringLiteral("ABOUT_APP")),
            } },
    };
}

// Registers placeholders for the items and, by calling itself, for the items of their sub-menus.
// In an empty registry the names therefore come in menu order: KALKULACKA, END_APP, personal,
// personal1 and so on.
void add_entries(FormRegistry& registry, const QList<MenuItem>& items)
{
    for (const MenuItem& it : items) {
        // Comes before the test below, which skips a sub-menu for its empty action; its items
        // would be lost otherwise. For an ordinary item the list is empty and the call does
        // nothing.
        add_entries(registry, it.items);
        // A name already registered is left alone, since add_unavailable() would replace its
        // opener with a placeholder.
        if (it.action.isEmpty() || registry.contains(it.action))
            continue;
        // The rule is fixed here for later, because set_opener() keeps it. If set_opener() is the
        // first to register KALKULACKA, the name gets Rule::applies and this function then skips
        // it. Such a procedure therefore needs its placeholder first, or add() with Rule::none.
        registry.add_unavailable(
            it.action, procedures_without_rule().contains(it.action) ? Rule::none : Rule::applies);
    }
}

} // namespace

const QList<MenuPad>& hlavni_pads()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const QList<MenuPad> pads = build_pads();
    return pads;
}

const QList<LauncherButton>& kivsef_buttons()
{
    // The order decides the object names in the launcher: "personal" becomes Command1, "pnemoc"
    // Command4 and "t_uctovani" Command7. A button moved or inserted here renumbers those after
    // it.
    static const QList<LauncherButton> buttons {
        { QStringLiteral("Personalistika"), QStringLiteral("personal"), {} },
        { QStringLiteral("Zálohy"), QStringLiteral("zalohy"), {} },
        { QStringLiteral("Trvalé srážky"), QStringLiteral("trv_srazky"), {} },
        { QStringLiteral("Evidence\nnepřítomnosti"), QStringLiteral("pnemoc"), first_employee },
        { QStringLiteral("Počítání\nsložek mzdy"), QStringLiteral("pvypocet"), {} },
        { QStringLiteral("Účetní\ndoklad"), QStringLiteral("p_uce"), {} },
        { QStringLiteral("Tisk účtování\nDP,DČ"), QStringLiteral("t_uctovani"), {} },
    };
    return buttons;
}

// The names are compared with regard to case, so they must be spelled exactly as in the menu
// items. A procedure missing from this list gets a placeholder under the one-form rule, and the
// launcher's run() is then refused while a work form is open.
const QStringList& procedures_without_rule()
{
    // The re-indexing closes the program's tables and rebuilds them: it runs under the rule, so
    // that no form is open then.
    static const QStringList names { QStringLiteral("KALKULACKA"), QStringLiteral("END_APP"),
        QStringLiteral("napoveda"), QStringLiteral("napoveda_www"), QStringLiteral("ABOUT_APP") };
    return names;
}

// May be called before or after the real openers are registered, as existing entries are kept;
// only the rule of a name first given by set_opener() depends on the order.
void add_menu_entries(FormRegistry& registry)
{
    for (const MenuPad& pad : hlavni_pads())
        add_entries(registry, pad.items);
    // The seven buttons now name entries that are menu items as well, so this loop adds nothing at
    // present. It covers a button whose entry is in no menu, and such an entry comes under the
    // one-form rule.
    for (const LauncherButton& button : kivsef_buttons())
        if (!registry.contains(button.action))
            registry.add_unavailable(button.action, Rule::applies);
}

} // namespace kiv::menu
