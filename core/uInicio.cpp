// uInicio: start-up of KivoZunt.
#include "core/uInicio.h"

#include "core/uFiltroEntrada.h"
#include "core/unConfigConexao.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "core/unLogin.h"
#include "core/unPrincipal.h"
#include "core/unSplash.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QTranslator>

#include <clocale>
#include <ctime>

// Brings the program up, runs its message loop and shows the failures that escape from event
// handlers. The Prepara functions set process-wide number format, time zone and locale;
// ExecutaKivoZunt does not call them, so they have to run before it. ExecutaKivoZunt fills the
// steps nobody has set in the shared EtapasInicio, shows the splash, bootstraps the data module,
// and then goes through login to the main window and the loop. The splash and the main data module
// are published through the globals dfmSplash and DM.
void NumerosEmFormaC()
{
    std::setlocale(LC_NUMERIC, "C");
}

void FusoHorarioLidoUmaVez()
{
    // The leading colon tells the C library that the rest is a file name, not a zone rule.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    tzset();
}

void PreparaPrograma()
{
    NumerosEmFormaC();
    FusoHorarioLidoUmaVez();
}

void PreparaProgramaComJanelas(QApplication &app)
{
    PreparaPrograma();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A filter on the application object sees events before the objects they are meant for; the
    // application owns and frees it.
    app.installEventFilter(new TFiltroEntrada(&app));
}

bool CarregaTraducoesQt(QApplication &app)
{
    auto *qt = new QTranslator(&app);
    // The parts join into the name "qtbase_pt_BR"; Qt tries less specific names such as
    // "qtbase_pt" when that one is not found.
    if (!qt->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        delete qt;
        return false;
    }
    // The translator has to live as long as it is in use, hence the application as its parent.
    QApplication::installTranslator(qt);
    return true;
}

QIcon IconePrograma()
{
    QIcon icone;
    // Each size is drawn on its own, so the letter is not blurred by scaling. At 32 pixels the
    // corner radius is about 5.3 and the letter 24 pixels high.
    for (const int lado : {16, 24, 32, 48, 64})
    {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x0b, 0x4f, 0x9c));
        g.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(lado * 3 / 4);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("K"));
        // Painting must be finished before the pixmap is handed to the icon.
        g.end();
        icone.addPixmap(p);
    }
    return icone;
}

namespace
{
// The steps a test has not put in place: the main window, the first installation's maintenance window, the data
// modules that live from login to shutdown and the login window.
void preparaEtapas(QApplication &app, TEtapasInicio &etapas)
{
    if (!etapas.criaPrincipal)
    {
        etapas.criaPrincipal = [] {
            // A repeated call makes no second window while dfmPrincipal is set.
            if (!dfmPrincipal)
            {
                auto *principal = new TdfmPrincipal;
                principal->setAttribute(Qt::WA_DeleteOnClose);
                principal->showMaximized();
            }
        };
    }
    if (!etapas.abreManutencaoPrimeiraInstalacao)
    {
        // The maintenance window opens over the main frame with its seed buttons off.
        etapas.abreManutencaoPrimeiraInstalacao = [] {
            if (!dfmPrincipal)
                return;
            // The method is found by name at run time, so this unit does not need the window's
            // class.
            if (QWidget *w = dfmPrincipal->abreJanela(QStringLiteral("TdfmBancoDados")))
                QMetaObject::invokeMethod(w, "modoPrimeiraInstalacao");
        };
        // Set only together with the default opening step; a replaced opening step keeps whatever
        // check came with it.
        etapas.manutencaoAberta = [] { return JanelaAberta(QStringLiteral("TdfmBancoDados")) != nullptr; };
    }
    // The data modules that live from login to shutdown: the reports one, then those that other units
    // registered before start-up.
    etapas.criaModulosPosLogin = [&app, outros = etapas.criaModulosPosLogin] {
        // `outros` is a copy taken before the assignment, so the new function calls the earlier
        // one and not itself.
        if (!DmRelatorios)
            DmRelatorios = new TDmRelatorios(&app);
        if (outros)
            outros();
    };
    RegistraJanela(QStringLiteral("TdfmRelatorios"), [](QWidget *parent) { return new TdfmRelatorios(parent); });
    if (!etapas.login)
    {
        etapas.login = [] {
            TdfmLogin login;
            return login.exec() == QDialog::Accepted;
        };
    }
}

// The login, then the main window and the data modules; true when the user got in.
bool entraNoSistema(TdfmSplash *splash, TEtapasInicio &etapas)
{
    bool entrou = false;
    // When Continua is false there is no login, and the caller skips the message loop.
    if (splash->Continua)
    {
        if (etapas.login)
        {
            // The splash gives way to the login and comes back while the main window refreshes the catalogues.
            splash->hide();
            entrou = etapas.login();
            if (entrou)
                splash->show();
        }
        else
        {
            splash->hide();
            Mensagem(QStringLiteral("A janela de acesso ao sistema ainda não está disponível nesta versão."),
                     MsgInformation);
        }
        if (entrou)
        {
            if (etapas.criaPrincipal)
                etapas.criaPrincipal();
            if (etapas.criaModulosPosLogin)
                etapas.criaModulosPosLogin();
        }
    }
    return entrou;
}
} // namespace

int ExecutaKivoZunt(QApplication &app)
{
    CarregaTraducoesQt(app);
    AjustaTitulosDosDialogos(app);
    QApplication::setWindowIcon(IconePrograma());
    TEtapasInicio &etapas = EtapasInicio();
    preparaEtapas(app, etapas);

    auto *splash = new TdfmSplash;
    dfmSplash = splash;
    splash->show();
    // The message loop is not running yet, so the splash is painted by handling the pending events
    // here.
    QCoreApplication::processEvents();

    auto *dm = new TDM(&app);
    // Published before the bootstrap, so that code reached from it already finds DM.
    DM = dm;
    ProgressoEmJanela(dm->pgdProgresso);
    try
    {
        dm->bootstrap(AvisoDoSplash(splash));
    }
    catch (const std::exception &e)
    {
        splash->hide();
        TdfmConfigConexao config(TextoErro(e));
        // exec runs its own event loop, so the settings window works although app.exec() is never
        // reached on this path.
        config.exec();
        delete splash;
        dfmSplash = nullptr;
        delete dm;
        return 0;
    }

    const bool primeiraInstalacao = etapas.manutencaoAberta && etapas.manutencaoAberta();
    // With the maintenance window already open the login is skipped, and the loop below runs for
    // that window.
    const bool entrou = !primeiraInstalacao && entraNoSistema(splash, etapas);
    // A successful login has shown the splash again, so it is hidden here in every case.
    splash->hide();
    delete splash;
    dfmSplash = nullptr;

    int codigo = 0;
    if (primeiraInstalacao || entrou)
        codigo = app.exec();
    // `dm` is a child of the application but is freed here, as soon as the loop ends and while the
    // application still exists.
    delete dm;
    return codigo;
}

void MostraFalhaNaoTratada(const std::exception &e)
{
    // The pointer form of the cast gives null for other exception types, which then take the plain
    // error message.
    const auto *banco = dynamic_cast<const EDatabaseError *>(&e);
    if (banco && banco->isConnectionFailure())
        MostraFalhaDeConexao(e);
    else
        Mensagem(TextoErro(e), MsgError);
}

bool TAplicacaoKivo::notify(QObject *receptor, QEvent *evento)
{
    try
    {
        return QApplication::notify(receptor, evento);
    }
    catch (const std::exception &e)
    {
        MostraFalhaNaoTratada(e);
    }
    // After a failure the event is reported as not handled, and the message loop goes on.
    return false;
}
