/*
 * Prepares the database session the module works in and the language its texts appear in.
 * Connection settings come from the environment or the settings file and are handed to the
 * database object as "NAME=value" entries; once it connects, a callback reads the role and company
 * back from those entries and applies them to the session. A remembered role and company, when
 * there is one, takes the place of those settings after a reconnect. Translators are swapped as a
 * set on the application object, while a separate ini file supplies texts by key with a fallback.
 */
#include "data/DataModule_Library.h"

#include "data/DataSql.h"
#include "data/ModuleError.h"
#include "dbaccess/Database.h"
#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

#include <cmath>

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace talix {

TDataModule_Library *DataModule_Library = nullptr;

// ---------------------------------------------------------------- LanguageDispatcher

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher()
{
    for (const auto *t : {&m_translator, &m_qtTranslator})
        if (*t)
            QCoreApplication::removeTranslator(t->get());
}

namespace {

// Qt's own texts in a language; none for English, the language Qt is written in.
std::unique_ptr<QTranslator> qtTranslation(int language)
{
    // A null result covers both English and a missing Qt catalogue, so the caller installs nothing
    // in either case. Language 2 picks Spanish and what remains, language 1, picks Brazilian
    // Portuguese.
    if (language == 3)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    const QString file = language == 2 ? u"qtbase_es"_s : u"qtbase_pt_BR"_s;
    if (!translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr; // not installed: Qt's texts stay in English
    return translator;
}

} // namespace

// Loads the new translators first, then removes the old ones, installs the new and finally emits
// the signal, so slots of languageChanged already see the new texts. Numbers outside 1 to 3 count
// as 1, which has no module translator because the source texts serve, though Qt's own texts still
// need one.
void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > 3)
        language = 1;
    // The same language passes this test again if the earlier call ran without an application
    // object. For example, 2 set before the application exists leaves m_applied false, and a
    // second call with 2 then installs Qt's Spanish texts.
    if (language == m_active && m_applied)
        return;
    // Qt's texts need the application object; without one they are installed at the next call
    const bool withApplication = QCoreApplication::instance() != nullptr;
    std::unique_ptr<QTranslator> translator;
    if (language != 1) {
        translator = std::make_unique<QTranslator>();
        const QString file =
            language == 2 ? u"confirma_compra_es.qm"_s : u"confirma_compra_en.qm"_s;
        // the installed file first, so that a site may correct a text; else the built-in one
        const QString installed = TDataModule_Library::installedDataDir();
        if ((installed.isEmpty() || !translator->load(file, installed + u"/translations"_s)) &&
            !translator->load(u":/i18n/"_s + file))
            translator.reset(); // no translation built: the source texts stay
    }
    std::unique_ptr<QTranslator> qt = withApplication ? qtTranslation(language) : nullptr;
    // Removing a translator tells every window, and so does installing one that holds
    // translations; otherwise (nothing translated yet) the windows are told here.
    const bool told = m_translator || m_qtTranslator || (translator && !translator->isEmpty()) ||
                      (qt && !qt->isEmpty());
    for (auto *installed : {&m_translator, &m_qtTranslator}) {
        if (*installed) {
            QCoreApplication::removeTranslator(installed->get());
            installed->reset();
        }
    }
    if (translator) {
        // The application keeps the raw pointer, which stays valid because moving the unique_ptr
        // hands over ownership without moving the translator itself.
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
    if (qt) {
        QCoreApplication::installTranslator(qt.get());
        m_qtTranslator = std::move(qt);
    }
    if (!told && QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    m_applied = withApplication;
    // A repeated call that only completed the installation ends here, so languageChanged is
    // emitted just for a real change of number.
    if (language == m_active)
        return;
    m_active = language;
    emit languageChanged(language);
}

// ---------------------------------------------------------------- Localizer

void Localizer::loadFrom(const QString &path)
{
    // Cleared before anything can fail, so a missing file, a thrown FileError or an empty language
    // list leaves text() answering with its fallbacks.
    m_active = false;
    m_texts.clear();
    if (!QFileInfo::exists(path))
        return;
    QFile file(path);
    // This open only proves that the file can be read and gives the error its reason; QSettings
    // reads the file again by path.
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(
            u"Não foi possível ler o arquivo de tradução '%1': %2"_s.arg(path, file.errorString()));
    file.close();
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw FileError(u"O arquivo de tradução '%1' não pôde ser interpretado"_s.arg(path));
    ini.beginGroup(u"Languages"_s);
    QStringList languages;
    // Keys must run from 0 without gaps, since the first missing number ends the list: with 0, 1
    // and 3 present, only two languages are read.
    for (int i = 0; ini.contains(QString::number(i)); ++i)
        languages << ini.value(QString::number(i)).toString();
    ini.endGroup();
    if (languages.isEmpty())
        return;
    // The second language of the file, or the last one when it has fewer.
    m_language = languages.value(1, languages.last());
    ini.beginGroup(m_language);
    for (const QString &key : ini.childKeys())
        m_texts.insert(key, ini.value(key).toString());
    ini.endGroup();
    m_active = true;
}

QString Localizer::text(const QString &key, const QString &fallback) const
{
    return m_active ? m_texts.value(key, fallback) : fallback;
}

// ---------------------------------------------------------------- TDataModule_Library

TDataModule_Library::TDataModule_Library(QObject *parent)
    : QObject(parent), Database1(new db::Database(u"Data_Base"_s, this)),
      siLangDispatcher_Main(new LanguageDispatcher(this))
{
    Database1->setParams(storedParameterList());
    Database1->setAfterConnect([this](db::Database &sender) { Database1AfterConnect(sender); });
    Database1->setAfterReconnect([this](db::Database &sender) { RestauraSessao(sender); });
    // Loads the localizer file, so a FileError from there leaves the constructor and no data
    // module comes into being.
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Only the instance the global points to clears it; destroying another one leaves the global
    // usable.
    if (DataModule_Library == this)
        DataModule_Library = nullptr;
}

// Finds the data directory relative to the binary that holds this code, which for a loaded library
// is the library and not the host program. The address of a local static is enough for dladdr to
// name that binary. The result is empty when the lookup fails or the directory doesn't exist, and
// callers test for that.
QString TDataModule_Library::installedDataDir()
{
    static const int here = 0;
    Dl_info info{};
    if (dladdr(&here, &info) == 0 || !info.dli_fname)
        return {};
    const QString dir =
        QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + u"/"_s +
                        QLatin1StringView(TALIX_DATA_FROM_LIBRARY));
    return QFileInfo(dir).isDir() ? dir : QString();
}

// A file beside the executable wins over the installed one. When neither exists the path beside
// the executable is still returned, and loadFrom takes its absence as having no texts.
QString TDataModule_Library::localizerPath()
{
    const QString name = u"traducaodevexpress.ini"_s;
    QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QString installed = installedDataDir();
    if (!QFileInfo::exists(beside) && !installed.isEmpty() &&
        QFileInfo::exists(installed + u'/' + name))
        return installed + u'/' + name;
    return beside;
}

void TDataModule_Library::DataModuleCreate()
{
    cxLocalizer.loadFrom(localizerPath());
}

QString TDataModule_Library::settingsFile()
{
    QString fromEnv = qEnvironmentVariable("TALIX_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/talix/confirma_compra.conf"_s;
}

QStringList TDataModule_Library::storedParameterList()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    // Order of choice is environment, settings file, fallback. An environment variable set to
    // nothing counts as unset, but a key present in the file with an empty value does suppress the
    // fallback.
    auto setting = [&](const char *env, const QString &key, const QString &fallback) {
        const QString v = qEnvironmentVariable(env);
        return v.isEmpty() ? settings.value(key, fallback).toString() : v;
    };
    return {
        u"SERVER NAME="_s + setting("TALIX_DB_SERVER", u"Database/server"_s, QString()),
        u"PORT="_s + setting("TALIX_DB_PORT", u"Database/port"_s, QString()),
        u"DATABASE NAME="_s + setting("TALIX_DB_NAME", u"Database/database"_s, u"talix"_s),
        u"USER NAME="_s + setting("TALIX_DB_USER", u"Database/user"_s, QString()),
        u"NET PROTOCOL=TNS"_s,
        u"OPEN MODE=READ/WRITE"_s,
        u"SQLQRYMODE=SERVER"_s,
        u"SQLPASSTHRU MODE=SHARED AUTOCOMMIT"_s,
        u"MAX ROWS=-1"_s,
        u"ROWSET SIZE=20"_s,
        u"BATCH COUNT=200"_s,
        u"BLOB SIZE=8192"_s,
        u"BLOBS TO CACHE=6144"_s,
        u"ENABLE BCD=FALSE"_s,
        u"ENABLE INTEGERS=FALSE"_s,
        u"LIST SYNONYMS=NONE"_s,
        u"LANGDRIVER=BLLT1PT0"_s,
        u"ENABLE SCHEMA CACHE=FALSE"_s,
        u"SCHEMA CACHE SIZE=8"_s,
        u"SCHEMA CACHE TIME=-1"_s,
        u"SCHEMA CACHE DIR="_s,
        u"APPLICATION ROLE="_s +
            setting("TALIX_APPLICATION_ROLE", u"Database/application_role"_s, u"talix_user"_s),
        u"DEFAULT COMPANY="_s +
            setting("TALIX_DEFAULT_COMPANY", u"Database/default_company"_s, u"1"_s),
    };
}

void TDataModule_Library::Database1AfterConnect(db::Database &sender)
{
    db::Query q(&sender);
    // Privileges come through the application role; the server checks membership.
    QString role = sender.param(u"APPLICATION ROLE"_s);
    // Repeats the default because an empty value in the settings file gets past the one in
    // storedParameterList.
    if (role.isEmpty())
        role = u"talix_user"_s;
    // SET ROLE takes no bound parameter, so the name is written into the statement as a quoted
    // identifier. It runs first so that the following statements have the role's privileges.
    q.setSqlText(datasql::SetRole + db::quoteIdentifier(role));
    q.execSql();
    q.setSqlText(datasql::SetNlsParameters);
    q.execSql();
    bool ok = false;
    double empresa = sender.param(u"DEFAULT COMPANY"_s).trimmed().toDouble(&ok);
    // Text such as "abc" or an empty value gives company 1, while "2" gives 2.
    if (!ok || !std::isfinite(empresa)) // "nan" and "inf" parse, but are no company
        empresa = 1;
    q.setSqlText(datasql::SetEmpresa);
    q.param(u"empresa"_s).setAsFloat(empresa);
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    db::Query q(Database1);
    q.setSqlText(datasql::SetEmpresa);
    q.param(u"empresa"_s).setAsFloat(empresa);
    q.execSql();
    // Reached only when the statement didn't throw, so the snapshot follows the session and a
    // reconnect restores the latest company.
    if (m_sessao)
        m_sessao->empresa = empresa;
}

// Takes the role and company from the live session for RestauraSessao to use. Fields are read by
// position, so EstadoSessao must return the role first and the company second.
void TDataModule_Library::LembraSessao()
{
    db::Query q(Database1);
    q.setSqlText(datasql::EstadoSessao);
    q.open();
    m_sessao = SessionSetup{q.field(0).asString(), q.field(1).asFloat()};
}

// Repeats the steps of Database1AfterConnect with the remembered values, since a new connection
// starts without the old one's session settings. With nothing remembered, the configured defaults
// apply.
void TDataModule_Library::RestauraSessao(db::Database &sender)
{
    if (!m_sessao) {
        Database1AfterConnect(sender);
        return;
    }
    db::Query q(&sender);
    q.setSqlText(datasql::SetRole + db::quoteIdentifier(m_sessao->role));
    q.execSql();
    q.setSqlText(datasql::SetNlsParameters);
    q.execSql();
    q.setSqlText(datasql::SetEmpresa);
    q.param(u"empresa"_s).setAsFloat(m_sessao->empresa);
    q.execSql();
}

} // namespace talix
