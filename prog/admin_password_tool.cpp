// kivadmin: the installer's tool for a program folder (its own folder, or the folder given as
// its last argument).
//
// Without options it sets the administrator password of the installation. It asks for the
// password twice on the terminal without showing it (or reads one line from standard input when
// that is not a terminal, for installer scripts) and stores only its salted hash in the
// installation settings. The password never appears on a command line.
//
// With --install it prepares a new installation: when the users table holds no user it creates
// the first superuser with a generated password and prints the name and the password once (only
// the password's salted hash is kept); when no data set is entered it creates an empty one
// beside the program folder, named after the employer of --employer NAME ("KIV" without it).
// Run again, it does nothing and prints nothing.
//
// After the administrator password was given in the same way as above:
//   --superuser NAME, --no-superuser NAME give the user the superuser right or take it from him
//   (never from the last superuser); no form of the program changes this right;
//   --password NAME sets the user's password anew (read as the administrator password is), the
//   way back in for a user whose row holds only the old check value;
//   --employer NAME [--data-set OLD] renames the data set, whose name is the employer's name on
//   the prints; no form of the program changes it.
#include "personnel/core/period.h"
#include "platform/db/session.h"
#include "prog/core/catalog.h"
#include "prog/core/installation.h"
#include "prog/core/user_admin.h"
#include "common/admin_password.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

bool input_is_terminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin));
#else
    return isatty(STDIN_FILENO);
#endif
}

// Turns the echo of typed characters off while it lives.
class NoEcho
{
public:
    NoEcho()
    {
#ifdef Q_OS_WIN
        handle_ = GetStdHandle(STD_INPUT_HANDLE);
        GetConsoleMode(handle_, &mode_);
        SetConsoleMode(handle_, mode_ & ~ENABLE_ECHO_INPUT);
#else
        tcgetattr(STDIN_FILENO, &saved_);
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
#endif
    }
    ~NoEcho()
    {
#ifdef Q_OS_WIN
        SetConsoleMode(handle_, mode_);
#else
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
#endif
        std::cerr << '\n';
    }

private:
#ifdef Q_OS_WIN
    HANDLE handle_;
    DWORD mode_ = 0;
#else
    termios saved_ {};
#endif
};

QString read_line(const char* prompt, bool terminal)
{
    std::string line;
    if (terminal) {
        std::cerr << prompt << std::flush;
        NoEcho quiet;
        std::getline(std::cin, line);
    } else {
        std::getline(std::cin, line);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.c_str());
}

std::string local(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

int install(const QString& folder, const std::optional<QString>& given_employer)
{
    const QString employer = given_employer.value_or(kiv::prog::default_employer_name);
    if (const QString problem = kiv::prog::employer_name_problem(employer); !problem.isEmpty()) {
        std::cerr << local(problem) << " Nic nebylo změněno.\n";
        return 2;
    }
    try {
        kiv::prog::declare_program_catalog(kiv::db::Catalog::program());
        kiv::db::Session session(kiv::db::Location::free_tables(folder));
        if (const auto user = kiv::prog::create_first_user(session)) {
            std::cout << "Byl vytvořen první uživatel programu (superuživatel).\n"
                      << "  Přihlašovací jméno: " << local(user->jmeno) << '\n'
                      << "  Heslo: " << local(user->password) << '\n'
                      << "Heslo se zobrazuje jen nyní a nikde není uloženo; poznamenejte si "
                         "je.\n";
        }
        const QDate today = QDate::currentDate();
        const auto period = kiv::personnel::Period::of(today.month(), today.year());
        if (const auto set
            = kiv::prog::create_first_data_set(session, folder, period, employer)) {
            std::cout << "Byla vytvořena prázdná data \"" << local(set->popis) << "\" ("
                      << local(QDir::toNativeSeparators(set->data)) << ", "
                      << local(QDir::toNativeSeparators(set->datacis)) << "), výplatní období "
                      << local(period.shown()) << ".\n"
                      << "Jméno dat se tiskne jako jméno zaměstnavatele; změní je "
                         "kivadmin --employer JMÉNO.\n";
        } else if (given_employer) {
            std::cerr << "Data již jsou založena, jejich jméno zůstalo; změní je "
                         "kivadmin --employer JMÉNO.\n";
        }
        session.close();
    } catch (const std::exception& error) {
        std::cerr << "Instalaci nelze dokončit: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

// The administrator password, checked; false (and said why) when it is not set or is wrong.
bool admin_password_given(const QString& folder, bool terminal)
{
    if (!kiv::common::admin_password_is_set(folder)) {
        std::cerr << "Administrátorské heslo není nastaveno; nastavte je nejprve příkazem "
                     "kivadmin bez voleb. Nic nebylo změněno.\n";
        return false;
    }
    const QString typed = read_line("Administrátorské heslo: ", terminal);
    if (!kiv::common::check_admin_password(folder, typed)) {
        std::cerr << "Nesprávné administrátorské heslo, nic nebylo změněno.\n";
        return false;
    }
    return true;
}

int change_superuser(const QString& folder, const QString& jmeno, bool on, bool terminal)
{
    if (!admin_password_given(folder, terminal))
        return 1;
    try {
        kiv::prog::declare_program_catalog(kiv::db::Catalog::program());
        kiv::db::Session session(kiv::db::Location::free_tables(folder));
        const kiv::prog::UserCheck check = kiv::prog::set_superuser(session, jmeno, on);
        session.close();
        if (!check.ok()) {
            std::cerr << local(check.message) << " Nic nebylo změněno.\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "Oprávnění nelze změnit: " << error.what() << '\n';
        return 1;
    }
    std::cerr << (on ? "Uživatel " : "Uživateli ") << local(jmeno.trimmed())
              << (on ? " má nyní oprávnění superuživatele.\n"
                     : " bylo oprávnění superuživatele odebráno.\n");
    return 0;
}

int change_user_password(const QString& folder, const QString& jmeno, bool terminal)
{
    if (!admin_password_given(folder, terminal))
        return 1;
    const QString password = read_line("Nové heslo uživatele: ", terminal);
    if (terminal && read_line("Heslo znovu: ", true) != password) {
        std::cerr << "Hesla se neshodují, nic nebylo změněno.\n";
        return 1;
    }
    try {
        kiv::prog::declare_program_catalog(kiv::db::Catalog::program());
        kiv::db::Session session(kiv::db::Location::free_tables(folder));
        const kiv::prog::UserCheck check
            = kiv::prog::set_user_password(session, jmeno, password);
        session.close();
        if (!check.ok()) {
            std::cerr << local(check.message) << " Nic nebylo změněno.\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "Heslo nelze změnit: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "Heslo uživatele " << local(jmeno.trimmed()) << " je nastaveno.\n";
    return 0;
}

int change_employer(
    const QString& folder, const QString& employer, const QString& data_set, bool terminal)
{
    if (!admin_password_given(folder, terminal))
        return 1;
    try {
        kiv::prog::declare_program_catalog(kiv::db::Catalog::program());
        kiv::db::Session session(kiv::db::Location::free_tables(folder));
        const QString problem = kiv::prog::rename_employer(session, employer, data_set);
        session.close();
        if (!problem.isEmpty()) {
            std::cerr << local(problem) << " Nic nebylo změněno.\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "Jméno zaměstnavatele nelze změnit: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "Jméno zaměstnavatele je nyní " << local(employer.trimmed())
              << "; programy spuštěné od této chvíle je tisknou.\n";
    return 0;
}

const char* const usage
    = "Použití: kivadmin [--install [--employer JMÉNO]] [adresář programu]\n"
      "        kivadmin --superuser | --no-superuser | --password JMÉNO [adresář programu]\n"
      "        kivadmin --employer JMÉNO [--data-set DATA] [adresář programu]\n";

const char* const help_text
    = "Použití: kivadmin [--install [--employer JMÉNO]] [adresář programu]\n"
      "        kivadmin --superuser | --no-superuser | --password JMÉNO [adresář programu]\n"
      "        kivadmin --employer JMÉNO [--data-set DATA] [adresář programu]\n"
      "\n"
      "Nastavuje administrátorské heslo instalace programu KIV (heslo pro prohlížení tabulek,\n"
      "Ctrl+B). Heslo čte ze standardního vstupu: na terminálu se na ně zeptá dvakrát a psané\n"
      "znaky nezobrazuje, jinak přečte jeden řádek (pro instalační skripty, např.\n"
      "  printf '%s\\n' \"$HESLO\" | kivadmin). Heslo se nikdy nezadává na příkazovém řádku;\n"
      "uloží se jen jeho solený otisk.\n"
      "\n"
      "  --install  připraví novou instalaci: když tabulka uživatelů nemá žádného uživatele,\n"
      "             založí prvního (superuživatele) s vygenerovaným heslem a jednou je vypíše;\n"
      "             když není zadána žádná data, založí vedle adresáře programu prázdná.\n"
      "             Při dalším spuštění nic nedělá.\n"
      "  --employer JMÉNO\n"
      "             s --install: jméno nových dat, které se tiskne jako jméno zaměstnavatele\n"
      "             (výplatní pásky, výplatní listiny, mzdové listy, ELDP); bez něj \"KIV\".\n"
      "             Samotné: přejmenuje data instalace (má-li jich více, určí je\n"
      "             --data-set DATA podle jejich nynějšího jména). Žádný formulář programu\n"
      "             toto jméno nemění.\n"
      "  --superuser JMÉNO, --no-superuser JMÉNO\n"
      "             dá uživateli s přihlašovacím jménem JMÉNO oprávnění superuživatele\n"
      "             (správa uživatelů), nebo mu je odebere; poslednímu superuživateli je\n"
      "             odebrat nelze.\n"
      "  --password JMÉNO\n"
      "             nastaví uživateli nové heslo (nejméně 8 znaků; čte je jako výše, na\n"
      "             terminálu dvakrát). Tak se znovu přihlásí uživatel, jehož heslo je\n"
      "             uloženo starým způsobem.\n"
      "  --help     vypíše tuto nápovědu.\n"
      "\n"
      "Volby --superuser, --no-superuser, --password a samotné --employer se nejprve zeptají\n"
      "na administrátorské heslo (mimo terminál jeden řádek vstupu; u --password za ním\n"
      "následuje řádek s novým heslem uživatele).\n"
      "\n"
      "Bez adresáře programu pracuje s adresářem, ve kterém leží kivadmin.\n";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.size() == 1 && (args.first() == u"--help" || args.first() == u"-h")) {
        std::cout << help_text;
        return 0;
    }
    bool installing = false;
    std::optional<bool> superuser;
    bool password = false;
    QString jmeno;
    std::optional<QString> employer;
    QString data_set;
    bool bad = false;
    // The options, each once, before the program folder.
    while (!args.isEmpty() && args.first().startsWith(u'-') && !bad) {
        const QString option = args.takeFirst();
        const bool takes_value = option == u"--superuser" || option == u"--no-superuser"
            || option == u"--password" || option == u"--employer" || option == u"--data-set";
        if (option == u"--install" && !installing) {
            installing = true;
        } else if (takes_value && !args.isEmpty()) {
            const QString value = args.takeFirst();
            if ((option == u"--superuser" || option == u"--no-superuser") && !superuser
                && !password) {
                superuser = option == u"--superuser";
                jmeno = value;
            } else if (option == u"--password" && !superuser && !password) {
                password = true;
                jmeno = value;
            } else if (option == u"--employer" && !employer) {
                employer = value;
            } else if (option == u"--data-set" && data_set.isEmpty()) {
                data_set = value;
            } else {
                bad = true;
            }
        } else {
            bad = true;
        }
    }
    const bool user_option = superuser || password;
    bad = bad || args.size() > 1 || (user_option && jmeno.trimmed().isEmpty())
        || (installing && user_option) || (employer && user_option)
        || (!data_set.isEmpty() && (installing || !employer));
    if (bad) {
        std::cerr << usage << "Nápověda: kivadmin --help\n";
        return 2;
    }
    const QString folder = args.size() == 1 ? QDir(args.at(0)).absolutePath()
                                            : QCoreApplication::applicationDirPath();
    if (!QFileInfo(folder).isDir()) {
        std::cerr << "Adresář programu neexistuje: " << folder.toLocal8Bit().constData() << '\n';
        return 2;
    }
    if (installing)
        return install(folder, employer);
    const bool terminal = input_is_terminal();
    if (superuser)
        return change_superuser(folder, jmeno, *superuser, terminal);
    if (password)
        return change_user_password(folder, jmeno, terminal);
    if (employer)
        return change_employer(folder, *employer, data_set, terminal);
    const QString admin = read_line("Nové administrátorské heslo: ", terminal);
    if (terminal && read_line("Heslo znovu: ", true) != admin) {
        std::cerr << "Hesla se neshodují, nic nebylo změněno.\n";
        return 1;
    }
    const QString text = kiv::common::admin_password_text(admin);
    if (text.isEmpty() || text.size() > kiv::common::admin_password_max_length) {
        std::cerr << "Heslo musí mít 1 až " << kiv::common::admin_password_max_length
                  << " znaků, nic nebylo změněno.\n";
        return 1;
    }
    if (!kiv::common::store_admin_password(folder, text)) {
        std::cerr << "Heslo nelze uložit do "
                  << QDir::toNativeSeparators(kiv::common::installation_settings_file(folder))
                         .toLocal8Bit()
                         .constData()
                  << '\n';
        return 1;
    }
    std::cerr << "Heslo je uloženo.\n";
    return 0;
}
