// Every work form that the main menu and the launcher open, opened through the program's own
// openers over the fixture company inside a main window of the smallest screen: each fits the
// main window's work area whole, its buttons included, so nothing is reached by scrolling; its
// caption stands whole in its title bar, no box shows a number or a read-only text in part on
// any page, and no list cuts its columns where the work area has room for them. The windows of
// their own that the forms open fit the screen, show their captions whole and keep their size.
#include "calculation/forms/pvypocet.h"
#include "closing/core/archives.h"
#include "common/app_context.h"
#include "common/free_tables.h"
#include "inputs/core/health_insurers.h"
#include "inputs/core/tables.h"
#include "libs/form_context.h"
#include "libs/forms.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "menu/main_menu.h"
#include "personnel/core/personnel_tables.h"
#include "personnel/forms/cost_centres_form.h"
#include "personnel/forms/personal_form.h"
#include "prog/core/users_table.h"
#include "prog/form_openers.h"
#include "prog/main_window.h"
#include "social/core/reldp.h"
#include "tests/prog/frame_fixture.h"
#include "tests/support/fixture_company.h"
#include "tests/support/screen_room.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace kiv;
using Answer = common::MessageAnswer;

namespace {

// The fixture company with the tables every form lists, a logged-in user with every right and
// the forms of the menu registered, in a main window of the smallest screen's work area.
void declare_listed_tables(db::ContainerDecl& kiv)
{
    closing::add_archive_tables(kiv);
    social::add_social_tables(kiv);
    // The code lists live beside the payroll tables here.
    personnel::add_personnel_code_lists(kiv);
    inputs::add_input_code_lists(kiv);
    // And the free tables of the program folder that forms list.
    kiv.add(prog::users_table());
    kiv.add(common::main_info_table());
}

struct MenuForms
{
    testing::FixtureCompany company { declare_listed_tables };
    testing::ScriptedMessagePort port;
    testing::FixedClock clock { QDateTime(QDate(2007, 5, 30), QTime(9, 0)) };
    common::AppContext ctx { port, clock };
    testing::ScriptedFrameUi ui;
    menu::FormRegistry registry { port };
    prog::MainWindow window;

    MenuForms()
    {
        ctx.globals.gloprkiv = true;
        ctx.globals.gloprstrd = true;
        ctx.session = std::make_unique<db::Session>(company.session(QStringLiteral("PC1")));
        libs::set_app_context(&ctx);
        prog::register_forms(registry, ctx, ui);
        window.resize(testing::smallest_screen.width(),
            testing::smallest_screen.height() - testing::window_manager_title);
    }
    ~MenuForms()
    {
        libs::set_main_window(nullptr, nullptr);
        libs::set_app_context(nullptr);
        ctx.session.reset();
    }
};

// With KIV_FORM_SHOTS set to a folder, the screen as each form stands on it (for a look under
// a real X server); nothing otherwise.
void shoot(const QString& name, QWidget* form)
{
    const QString folder = qEnvironmentVariable("KIV_FORM_SHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + ".png");
    for (QTabWidget* pages : form->findChildren<QTabWidget*>()) {
        if (!pages->tabBar()->isVisible())
            continue;
        for (int i = 1; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QStringLiteral("%1/%2_%3.png").arg(folder, name).arg(i));
        }
        pages->setCurrentIndex(0);
    }
}

// The numbers of the form's boxes and the texts of its read-only boxes (the code lists' texts
// beside their codes) that a box shows only in part, on every page of the form.
QStringList boxes_cut(const QString& name, QWidget* form)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9\u00a0 ]*(,[0-9]+)?$"));
    QStringList out;
    const auto check = [&] {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            const QString text = box->text();
            if (!box->isVisibleTo(form) || text.trimmed().isEmpty()
                || !(box->isReadOnly() || number.match(text).hasMatch()))
                continue;
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth = box->hasFrame()
                ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box)
                : 0;
            const QRect room = box->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                   .marginsRemoved(box->textMargins());
            if (box->fontMetrics().horizontalAdvance(text) > room.width() - 4)
                out << QStringLiteral("%1: %2 shows \"%3\" in part (%4 px)")
                           .arg(name, box->objectName(), text)
                           .arg(box->width());
        }
    };
    check();
    for (QTabWidget* pages : form->findChildren<QTabWidget*>()) {
        if (!pages->isVisibleTo(form))
            continue;
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == shown || !pages->isTabEnabled(i))
                continue;
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            check();
        }
        pages->setCurrentIndex(shown);
    }
    out.removeDuplicates();
    return out;
}

// The lists of the form that cut their columns while the work area had room to show them.
QStringList columns_cut(const QString& name, QWidget* form, int area_width)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub)
        return {};
    QStringList out;
    for (QTableView* view : form->findChildren<QTableView*>()) {
        if (!view->isVisibleTo(form) || !view->model() || view->model()->rowCount() == 0)
            continue;
        const int overflow = view->horizontalHeader()->length() - view->viewport()->width();
        if (overflow > 0 && sub->width() + overflow <= area_width)
            out << QStringLiteral("%1: %2 shows %3 of its %4 px of columns in a window of %5 px")
                       .arg(name, view->objectName())
                       .arg(view->viewport()->width())
                       .arg(view->horizontalHeader()->length())
                       .arg(sub->width());
    }
    return out;
}

// The caption of the form's sub-window when its title bar cannot show it whole.
QStringList caption_cut(const QString& name, QWidget* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub)
        return {};
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    const int bar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    // The icon and the buttons of the title bar.
    if (title.horizontalAdvance(form->windowTitle()) + 4 * bar <= sub->width())
        return {};
    return { QStringLiteral("%1: the caption \"%2\" does not fit %3 px")
                 .arg(name, form->windowTitle())
                 .arg(sub->width()) };
}

// The windows of their own shown besides the main window.
QList<QWidget*> own_windows(const QWidget* main)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && w->isWindow() && !w->inherits("QMenu"))
            out << w;
    return out;
}

// What a window of its own shows wrong on the smallest screen under a window manager: larger
// than the screen below the title bar, a caption cut in its title bar, a resize handle where
// nothing is to be resized.
QStringList own_window_faults(const QString& name, QWidget* w)
{
    QStringList out;
    const QSize room(testing::smallest_screen.width(),
        testing::smallest_screen.height() - testing::window_manager_title);
    const QSize need = w->minimumSizeHint().expandedTo(w->minimumSize()).expandedTo(w->size());
    if (need.width() > room.width() || need.height() > room.height())
        out << QStringLiteral("%1 (%2): %3×%4 on a screen of %5×%6")
                   .arg(name, w->windowTitle())
                   .arg(need.width())
                   .arg(need.height())
                   .arg(room.width())
                   .arg(room.height());
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(w->windowTitle());
    if (w->width() < caption + 3 * 24)
        out << QStringLiteral("%1: the caption \"%2\" does not fit %3 px")
                   .arg(name, w->windowTitle())
                   .arg(w->width());
    if (w->minimumSize() != w->maximumSize())
        out << QStringLiteral("%1 (%2) can be resized: %3×%4 to %5×%6")
                   .arg(name, w->windowTitle())
                   .arg(w->minimumWidth())
                   .arg(w->minimumHeight())
                   .arg(w->maximumWidth())
                   .arg(w->maximumHeight());
    return out;
}

} // namespace

class TstFormSizes : public QObject
{
    Q_OBJECT
private slots:
    void the_test_work_area_is_the_main_windows()
    {
        prog::MainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Soubor"));
        window.statusBar()->showMessage(QStringLiteral("Připraven"));
        window.resize(testing::smallest_screen.width(),
            testing::smallest_screen.height() - testing::window_manager_title);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.work_area()->viewport()->size(), testing::main_work_area());
    }

    void every_form_of_the_menu_fits_the_work_area()
    {
        MenuForms f;
        auto& port = f.port;
        auto& registry = f.registry;
        auto& window = f.window;
        menu::install_hlavni(window.menuBar(), registry);
        window.statusBar()->showMessage(QStringLiteral("Připraven"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        libs::set_main_window(&window, window.work_area());
        const QRect area = window.work_area()->viewport()->rect();

        QStringList opened;
        QStringList faults;
        for (const QString& name : registry.names()) {
            // The re-indexing is a procedure that opens no form.
            if (!registry.available(name) || registry.rule(name) != menu::Rule::applies
                || name == u"index_data")
                continue;
            port.reset();
            qInfo() << "opening" << name;
            registry.run(name);
            QCoreApplication::processEvents();
            for (libs::BaseForm* form : libs::open_work_forms()) {
                opened << name;
                shoot(name, form);
                if (qEnvironmentVariableIsSet("KIV_DEBUG_PAGES"))
                    for (QTabWidget* t : form->findChildren<QTabWidget*>())
                        for (int i = 0; i < t->count(); ++i)
                            qInfo() << name << t->objectName() << i << t->tabText(i)
                                    << t->widget(i)->minimumSizeHint();
                faults << boxes_cut(name, form) << caption_cut(name, form)
                       << columns_cut(name, form, area.width());
                auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
                QVERIFY2(sub, qPrintable(name));
                const QSize need = form->minimumSizeHint().expandedTo(form->minimumSize());
                const QRect frame = sub->frameGeometry();
                if (!area.contains(frame) || form->width() < need.width()
                    || form->height() < need.height())
                    faults << QStringLiteral("%1 (%2): %3×%4 at %5,%6, needs %7×%8, the area is "
                                             "%9×%10")
                                  .arg(name, form->windowTitle())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(need.width())
                                  .arg(need.height())
                                  .arg(area.width())
                                  .arg(area.height());
            }
            libs::close_work_forms();
            QCoreApplication::processEvents();
            QVERIFY2(port.unexpected().isEmpty(),
                qPrintable(name + QStringLiteral(": ") + port.unexpected().join(u'\n')));
        }
        qInfo() << opened.size() << "forms opened:" << opened.join(u' ');
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(opened.size() >= 40);
    }
    // The windows of their own that the work forms open: within the screen, their captions
    // whole, and nothing to resize (no resize handle below their buttons).
    void windows_of_their_own_fit_the_screen()
    {
        MenuForms f;
        auto& port = f.port;
        auto& registry = f.registry;
        auto& window = f.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        libs::set_main_window(&window, window.work_area());

        struct Opener
        {
            const char* form;
            const char* window;
            std::function<void(libs::BaseForm*)> open;
        };
        const QList<Opener> openers {
            { "personal", "dependants",
                [](libs::BaseForm* f) {
                    qobject_cast<personnel::forms::Frm_perso*>(f)->Cmdvyzosoby->click();
                } },
            { "strd", "code edit",
                [](libs::BaseForm* f) {
                    qobject_cast<personnel::forms::strd*>(f)->Cmdnew1->click();
                } },
            { "pvypocet", "supplements",
                [](libs::BaseForm* f) {
                    qobject_cast<calculation::forms::pvypocet*>(f)->Cmd1->click();
                } },
        };
        QStringList faults;
        for (const Opener& o : openers) {
            port.reset();
            registry.run(QString::fromLatin1(o.form));
            QCoreApplication::processEvents();
            libs::BaseForm* form = libs::open_work_forms().value(0);
            QVERIFY2(form, o.form);
            o.open(form);
            QCoreApplication::processEvents();
            const QList<QWidget*> shown = own_windows(&window);
            QVERIFY2(shown.size() == 1, o.window);
            shoot(QString::fromLatin1(o.window).replace(u' ', u'_'), shown.first());
            faults << own_window_faults(QString::fromLatin1(o.window), shown.first());
            shown.first()->hide();
            libs::close_work_forms();
            QCoreApplication::processEvents();
            QVERIFY2(port.unexpected().isEmpty(),
                qPrintable(QString::fromLatin1(o.window) + QStringLiteral(": ")
                    + port.unexpected().join(u'\n')));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TstFormSizes)
#include "tst_form_sizes.moc"
